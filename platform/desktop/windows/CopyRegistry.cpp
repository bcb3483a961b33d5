// One copy per user on Windows. The claim is a named mutex in the session's
// own namespace (Local\), named after the user's SID and created with an
// ACL that lets that user alone open it: of two copies started at the same
// instant, exactly one creates it, and the system destroys it with its last
// handle, so a copy that was killed leaves nothing stale. Once it has its
// window the running copy waits on a named event, of the same name and ACL
// but for its suffix; a later copy lets it take the foreground
// (AllowSetForegroundWindow), sets the event, and waits for the answer event
// it made itself, which the running copy sets as it comes forward.
//
// The class is the one CopyRegistry.h declares for Linux: here `folder` is
// the objects' common name, `lock` the mutex's handle and `listener` the
// request event's (kernel handles fit in 32 bits, by the system's
// definition); the socket's members stay unused.
#include "../CopyRegistry.h"

#include <windows.h>
#include <sddl.h>

#include "platform/process.h"

namespace platform::desktop {

namespace {

constexpr char kRequestSuffix[] = "-raise";
constexpr char kAnswerSuffix[] = "-raised";
// The running copy looks for a request once a frame.
constexpr DWORD kAnswerWaitMs = 2000;

std::wstring Wide(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

// The SID of the user this process runs as, as text; empty when it cannot
// be read.
std::wstring OurUser() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
  std::wstring sid;
  DWORD size = 0;
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::string buffer(size, '\0');
  wchar_t* text = nullptr;
  if (size && GetTokenInformation(token, TokenUser, buffer.data(), size, &size) &&
      ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &text)) {
    sid = text;
    LocalFree(text);
  }
  CloseHandle(token);
  return sid;
}

// Security attributes that let our user alone at an object.
class OursAlone {
 public:
  OursAlone() {
    const std::wstring access = L"D:P(A;;GA;;;" + OurUser() + L")";
    if (ConvertStringSecurityDescriptorToSecurityDescriptorW(access.c_str(), SDDL_REVISION_1,
                                                             &descriptor, nullptr))
      attributes = {sizeof attributes, descriptor, FALSE};
  }
  ~OursAlone() { LocalFree(descriptor); }
  OursAlone(const OursAlone&) = delete;
  OursAlone& operator=(const OursAlone&) = delete;
  SECURITY_ATTRIBUTES* Get() { return descriptor ? &attributes : nullptr; }

 private:
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  SECURITY_ATTRIBUTES attributes{};
};

}  // namespace

std::string PrivateFolder() {
  const std::wstring user = OurUser();
  if (user.empty()) return {};
  return "Local\\skyfall-" + std::string(user.begin(), user.end());
}

CopyRegistry::CopyRegistry(const std::string& folder) : folder(folder) {}

CopyRegistry::~CopyRegistry() {
  if (listener >= 0) CloseHandle(LongToHandle(listener));
  if (lock >= 0) CloseHandle(LongToHandle(lock));
}

// Only the running copy's answer counts; one that has not opened its window
// yet (and so has no request event) cannot be reached.
bool CopyRegistry::AskToComeForward() const {
  OursAlone ours;
  HANDLE answer = CreateEventW(ours.Get(), FALSE, FALSE, Wide(folder + kAnswerSuffix).c_str());
  HANDLE request = OpenEventW(EVENT_MODIFY_STATE, FALSE, Wide(folder + kRequestSuffix).c_str());
  bool answered = false;
  if (answer && request) {
    AllowSetForegroundWindow(ASFW_ANY);
    answered = SetEvent(request) && WaitForSingleObject(answer, kAnswerWaitMs) == WAIT_OBJECT_0;
  }
  if (request) CloseHandle(request);
  if (answer) CloseHandle(answer);
  return answered;
}

void CopyRegistry::Publish() {
  if (lock < 0 || listener >= 0) return;
  OursAlone ours;
  HANDLE request = CreateEventW(ours.Get(), FALSE, FALSE, Wide(folder + kRequestSuffix).c_str());
  if (request) listener = HandleToLong(request);
}

bool CopyRegistry::RaiseRequested() {
  if (listener < 0 || WaitForSingleObject(LongToHandle(listener), 0) != WAIT_OBJECT_0) return false;
  HANDLE answer = OpenEventW(EVENT_MODIFY_STATE, FALSE, Wide(folder + kAnswerSuffix).c_str());
  if (answer) {
    SetEvent(answer);
    CloseHandle(answer);
  }
  return true;
}

CopyClaim CopyRegistry::TakeLock() {
  if (folder.empty()) return {CopyClaim::kImpossible, "no user to name the one-copy lock after"};
  const std::string cannot = "cannot take the one-copy lock " + folder + ": ";
  OursAlone ours;
  if (!ours.Get()) return {CopyClaim::kImpossible, cannot + process::LastFailure()};
  HANDLE mutex = CreateMutexW(ours.Get(), FALSE, Wide(folder).c_str());
  // Denied: an object of that name that is not ours; we cannot tell.
  if (!mutex) return {CopyClaim::kImpossible, cannot + process::LastFailure()};
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    CloseHandle(mutex);
    return {CopyClaim::kHeldByOther, {}};
  }
  lock = HandleToLong(mutex);
  return {};
}

}  // namespace platform::desktop
