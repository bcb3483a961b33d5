// The Windows process: the performance counter for the clock, a
// high-resolution waitable timer for sleep, GetModuleFileNameW for our own
// path, files read only when they are plain files, whole lines on stderr,
// and other programs started with CreateProcessW. Host paths are UTF-8 with
// forward slashes, as on Linux, so the rest of the platform splits them the
// same way; they become UTF-16 with backslashes, under the long-path prefix,
// only here.
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// After windows.h, which they build on.
#include <knownfolders.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "../FileReasons.h"
#include "platform/process.h"

namespace platform::process {

namespace {

// Every file the program opens, and its standard streams, in binary mode,
// as on Linux: a line ends in \n alone, so traces, replays, logs and
// answers carry the same bytes on both. Set as the program starts, before
// main opens anything.
const bool kBinaryFiles = [] {
  _fmode = _O_BINARY;
  for (FILE* stream : {stdin, stdout, stderr}) _setmode(_fileno(stream), _O_BINARY);
  return true;
}();

// CREATE_WAITABLE_TIMER_HIGH_RESOLUTION (Windows 10 1803 on), which the
// toolchain's headers do not name yet.
constexpr DWORD kHighResolutionTimer = 0x2;

double CounterMilliseconds() {
  static const double perMillisecond = [] {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(frequency.QuadPart) / 1000.0;
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) / perMillisecond;
}

std::wstring Utf16(const std::string& text) {
  if (text.empty()) return {};
  int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                   nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

std::string Utf8(const std::wstring& wide) {
  if (wide.empty()) return {};
  int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                   nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(),
                      length, nullptr, nullptr);
  return text;
}

// The system's words for an error, without the closing full stop and line
// break.
std::string Words(DWORD error) {
  wchar_t* text = nullptr;
  DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring words = length ? std::wstring(text, length) : L"error " + std::to_wstring(error);
  LocalFree(text);
  while (!words.empty() && (words.back() == L'\n' || words.back() == L'\r' || words.back() == L'.'))
    words.pop_back();
  return Utf8(words);
}

// A path the file functions take at any length: whole, with backslashes,
// under \\?\ (which turns off the 260-character limit).
std::wstring SystemPath(const std::string& hostPath) {
  std::wstring path = Utf16(hostPath);
  std::replace(path.begin(), path.end(), L'/', L'\\');
  DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return path;
  std::wstring full(size, L'\0');
  full.resize(GetFullPathNameW(path.c_str(), size, full.data(), nullptr));
  // Already whole, or a device's name (\\.\pipe\...): as it is.
  if (full.rfind(L"\\\\?\\", 0) == 0 || full.rfind(L"\\\\.\\", 0) == 0) return full;
  if (full.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

// The other way: a system path as the rest of the platform takes it, UTF-8
// with forward slashes and without the long-path prefix.
std::string HostPath(std::wstring path) {
  if (path.rfind(L"\\\\?\\UNC\\", 0) == 0) path = L"\\\\" + path.substr(8);
  else if (path.rfind(L"\\\\?\\", 0) == 0) path.erase(0, 4);
  std::replace(path.begin(), path.end(), L'\\', L'/');
  return Utf8(path);
}

class Handle {
 public:
  explicit Handle(HANDLE handle) : handle(handle) {}
  ~Handle() {
    if (handle != INVALID_HANDLE_VALUE && handle != nullptr) CloseHandle(handle);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE handle;
};

bool Missing(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

Result Failure(DWORD error) { return Result::Failure(Missing(error) ? kMissing : Words(error)); }

}  // namespace

uint32_t Milliseconds() {
  return static_cast<uint32_t>(static_cast<uint64_t>(CounterMilliseconds()));
}

double PreciseMilliseconds() { return CounterMilliseconds(); }

// Sleep() keeps to the system's timer tick (15.6 ms unless a program asks
// for less); a high-resolution timer wakes within a millisecond. Where the
// system has none, an ordinary timer does what Sleep would.
void SleepMilliseconds(uint32_t milliseconds) {
  static thread_local Handle timer([] {
    HANDLE precise =
        CreateWaitableTimerExW(nullptr, nullptr, kHighResolutionTimer, TIMER_ALL_ACCESS);
    return precise ? precise : CreateWaitableTimerW(nullptr, TRUE, nullptr);
  }());
  LARGE_INTEGER due;
  due.QuadPart = -static_cast<LONGLONG>(milliseconds) * 10000;  // relative, 100 ns units
  if (!timer.handle || !SetWaitableTimer(timer.handle, &due, 0, nullptr, nullptr, FALSE)) {
    Sleep(milliseconds);
    return;
  }
  WaitForSingleObject(timer.handle, INFINITE);
}

// GetModuleFileNameW says nothing of a cut but filling the buffer: it grows
// until the answer fits with room to spare.
std::string ExecutablePath() {
  for (DWORD size = 256; size <= (DWORD{1} << 16); size *= 2) {
    std::wstring path(size, L'\0');
    DWORD length = GetModuleFileNameW(nullptr, path.data(), size);
    if (length == 0) return {};
    if (length < size) {
      path.resize(length);
      return HostPath(path);
    }
  }
  return {};
}

std::string LastFailure() { return Words(GetLastError()); }

Result ReadRegularFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& data) {
  data.clear();
  const std::wstring systemPath = SystemPath(path);
  // A folder does not open as a file; a device (a pipe) may have no
  // attributes, and is turned away once open.
  DWORD attributes = GetFileAttributesW(systemPath.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES && Missing(GetLastError()))
    return Result::Failure(kMissing);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
    return Result::Failure(kNotRegular);
  Handle file(CreateFileW(systemPath.c_str(), GENERIC_READ,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.handle == INVALID_HANDLE_VALUE) return Failure(GetLastError());
  // A pipe or a device never reaches a read that could wait.
  if (GetFileType(file.handle) != FILE_TYPE_DISK) return Result::Failure(kNotRegular);
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file.handle, &size)) return Failure(GetLastError());
  if (static_cast<uint64_t>(size.QuadPart) > maxBytes) return Result::Failure(TooLarge(maxBytes));
  // Read to the end rather than trust the size: the file may change under us.
  uint8_t chunk[65536];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file.handle, chunk, sizeof chunk, &got, nullptr)) {
      data.clear();
      return Failure(GetLastError());
    }
    if (got == 0) return {};
    if (data.size() + got > maxBytes) {
      data.clear();
      return Result::Failure(TooLarge(maxBytes));
    }
    data.insert(data.end(), chunk, chunk + got);
  }
}

std::string WholePath(const std::string& path) {
  return path.empty() ? path : HostPath(SystemPath(path));
}

namespace {

// Whether `file` can be written in the current folder: opened to append,
// and made when missing, as the log will be.
bool Writable(const std::wstring& file) {
  Handle opened(CreateFileW(file.c_str(), FILE_APPEND_DATA,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  return opened.handle != INVALID_HANDLE_VALUE;
}

bool EnterIfWritable(std::wstring folder, const std::wstring& file) {
  std::replace(folder.begin(), folder.end(), L'/', L'\\');
  return !folder.empty() && SetCurrentDirectoryW(folder.c_str()) && Writable(file);
}

// %LOCALAPPDATA%\<name>, made when missing; empty when the system names no
// such folder.
std::wstring UserFolder(const std::string& name) {
  PWSTR local = nullptr;
  std::wstring folder;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_CREATE, nullptr, &local)))
    folder = std::wstring(local) + L"\\" + Utf16(name);
  CoTaskMemFree(local);
  if (!folder.empty()) CreateDirectoryW(folder.c_str(), nullptr);
  return folder;
}

}  // namespace

void EnterFilesFolder(const std::string& folder, const std::string& file) {
  std::wstring startedIn(GetCurrentDirectoryW(0, nullptr), L'\0');
  startedIn.resize(GetCurrentDirectoryW(static_cast<DWORD>(startedIn.size()), startedIn.data()));
  const std::wstring name = Utf16(file);
  if (EnterIfWritable(Utf16(FolderOf(ExecutablePath())), name)) return;
  if (EnterIfWritable(UserFolder(folder), name)) return;
  SetCurrentDirectoryW(startedIn.c_str());
}

namespace {

// Where the lines go: stderr, or, for a program started from Explorer or the
// Start menu, which has none, messages.txt in the folder it runs in, beside
// the game's log.txt, where the player finds them.
HANDLE LineTarget() {
  HANDLE stderrHandle = GetStdHandle(STD_ERROR_HANDLE);
  if (stderrHandle && stderrHandle != INVALID_HANDLE_VALUE &&
      GetFileType(stderrHandle) != FILE_TYPE_UNKNOWN)
    return stderrHandle;
  static const HANDLE messages =
      CreateFileW(L"messages.txt", FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  return messages;
}

}  // namespace

// The whole line in one write where the system takes it, so that lines said
// together never mix.
void WriteLine(const std::string& line) {
  HANDLE target = LineTarget();
  if (target == INVALID_HANDLE_VALUE) return;
  for (size_t done = 0; done < line.size();) {
    DWORD wrote = 0;
    if (!WriteFile(target, line.data() + done, static_cast<DWORD>(line.size() - done), &wrote,
                   nullptr) ||
        wrote == 0)
      return;
    done += wrote;
  }
}

namespace {

// One argument as the C runtime's parser reads it back: quoted, with the
// backslashes before a quote doubled.
std::wstring Quoted(const std::wstring& argument) {
  std::wstring quoted = L"\"";
  size_t backslashes = 0;
  for (wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(2 * backslashes, L'\\');
  return quoted + L"\"";
}

// A file the child writes its stream to, from the start; NUL for none.
HANDLE StreamFile(const std::string& folder, const std::string& name) {
  SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
  const std::wstring path = name.empty() ? L"NUL" : SystemPath(folder + "/" + name);
  return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                     CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

Child::Child(const std::string& program, const std::vector<std::string>& arguments,
             const std::string& folder, const std::string& out, const std::string& err) {
  std::wstring path = Utf16(program);
  std::replace(path.begin(), path.end(), L'/', L'\\');
  std::wstring commandLine = Quoted(path);
  for (const std::string& argument : arguments) commandLine += L" " + Quoted(Utf16(argument));
  std::wstring directory = Utf16(folder);
  std::replace(directory.begin(), directory.end(), L'/', L'\\');
  Handle output(StreamFile(folder, out));
  Handle errors(StreamFile(folder, err));
  if (output.handle == INVALID_HANDLE_VALUE || errors.handle == INVALID_HANDLE_VALUE) return;
  // It inherits its two files and nothing else of ours: not the pipes of
  // whoever started us, which would stay open as long as it runs.
  HANDLE inherited[] = {output.handle, errors.handle};
  SIZE_T size = 0;
  InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
  std::vector<char> list(size);
  STARTUPINFOEXW startup = {};
  startup.StartupInfo.cb = sizeof startup;
  startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
  startup.StartupInfo.hStdInput = INVALID_HANDLE_VALUE;
  startup.StartupInfo.hStdOutput = output.handle;
  startup.StartupInfo.hStdError = errors.handle;
  startup.lpAttributeList = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(list.data());
  if (!InitializeProcThreadAttributeList(startup.lpAttributeList, 1, 0, &size)) return;
  PROCESS_INFORMATION process = {};
  started = UpdateProcThreadAttribute(startup.lpAttributeList, 0,
                                      PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherited,
                                      sizeof inherited, nullptr, nullptr) &&
            CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                           EXTENDED_STARTUPINFO_PRESENT, nullptr, directory.c_str(),
                           &startup.StartupInfo, &process);
  DeleteProcThreadAttributeList(startup.lpAttributeList);
  if (!started) return;
  CloseHandle(process.hThread);
  handle = reinterpret_cast<intptr_t>(process.hProcess);
}

Child::~Child() {
  Kill();
  if (started) CloseHandle(reinterpret_cast<HANDLE>(handle));
}

std::optional<int> Child::Wait(uint32_t milliseconds) {
  if (!started || status) return status;
  const HANDLE process = reinterpret_cast<HANDLE>(handle);
  if (WaitForSingleObject(process, milliseconds) != WAIT_OBJECT_0) return std::nullopt;
  DWORD code = 0;
  status = GetExitCodeProcess(process, &code) ? static_cast<int>(code) : -1;
  return status;
}

void Child::Kill() {
  if (!started || status) return;
  TerminateProcess(reinterpret_cast<HANDLE>(handle), kKilled);
  Wait(INFINITE);
}

}  // namespace platform::process
