// The host's way into the plug-in. No failure leaves these functions: each
// body runs inside a barrier that turns it into the quiet answer.

#include "plugin/Exports.h"

#include "plugin/Main.h"

using namespace TarvimoNpp;

namespace {

template <typename Body, typename Result>
Result Barrier(Body body, Result quiet) noexcept {
    try {
        EntryPoints::Load();
        return body();
    } catch (...) {
        return quiet;
    }
}

template <typename Body>
void Barrier(Body body) noexcept {
    try {
        EntryPoints::Load();
        body();
    } catch (...) {
    }
}

} // namespace

extern "C" {

BOOL isUnicode() {
    return Barrier([] { return TRUE; }, TRUE);
}

void setInfo(NppData notepadPlusData) {
    Barrier([&] { EntryPoints::SetInfo(notepadPlusData); });
}

const wchar_t* getName() {
    return Barrier([] { return EntryPoints::GetName(); }, Main::PluginName.data());
}

FuncItem* getFuncsArray(int* nbF) {
    return Barrier([&] { return EntryPoints::GetFuncsArray(nbF); }, static_cast<FuncItem*>(nullptr));
}

void beNotified(SCNotification* notifyCode) {
    Barrier([&] { EntryPoints::BeNotified(notifyCode); });
}

LRESULT messageProc(UINT Message, WPARAM wParam, LPARAM lParam) {
    return Barrier([&] { return EntryPoints::MessageProc(Message, wParam, lParam); }, static_cast<LRESULT>(TRUE));
}

} // extern "C"
