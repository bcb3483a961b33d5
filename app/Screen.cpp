/*
 * Supplies the fallback event bodies, so a screen overrides just the events it handles.
 */
#include "app/Screen.h"

void Screen::Draw(Surface&) {}
void Screen::Update(uint32_t) {}
void Screen::OnKeyDown(int) {}
void Screen::OnKeyUp(int) {}
void Screen::OnStylusMove(int, int) {}
void Screen::OnStylusUp(int, int) {}
void Screen::OnStylusDown(int, int) {}
// Application inherits this, so Init ends in true and WinMain enters Run; SetScreen ignores the
// answer.
bool Screen::OnActivate(Application*) { return true; }
void Screen::OnDeactivate() {}
void Screen::OnReserved() {}
void Screen::OnSuspend(uint32_t) {}
Screen::~Screen() = default;
