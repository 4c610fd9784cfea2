#pragma once

// The six functions the host calls, exported undecorated with C linkage, and
// the pointer types a host uses to call them.

#include "plugin/HostRecords.h"

extern "C" {
BOOL isUnicode();
void setInfo(TarvimoNpp::NppData notepadPlusData);
const wchar_t* getName();
TarvimoNpp::FuncItem* getFuncsArray(int* nbF);
void beNotified(TarvimoNpp::SCNotification* notifyCode);
LRESULT messageProc(UINT Message, WPARAM wParam, LPARAM lParam);
}

namespace TarvimoNpp {
using IsUnicodeFn = BOOL (*)();
using SetInfoFn = void (*)(NppData);
using GetNameFn = const wchar_t* (*)();
using GetFuncsArrayFn = FuncItem* (*)(int*);
using BeNotifiedFn = void (*)(SCNotification*);
using MessageProcFn = LRESULT (*)(UINT, WPARAM, LPARAM);
} // namespace TarvimoNpp
