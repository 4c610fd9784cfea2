#pragma once

// Runs this thread's messages in tests, as the window's own loop would.

#include <windows.h>

#include <functional>

namespace TarvimoTestPump {

// Dispatches this thread's messages until done() holds or the time is up.
// done() is asked after every message, so a test can stop right after the
// one it waits for. The deadline counts inside the loop too, so that work
// that posts itself again forever ends in a failure, not a hang.
inline bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 20000) {
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeoutMs);
    for (;;) {
        MSG msg;
        while (GetTickCount64() <= deadline && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
            if (done())
                return true;
        }
        if (done())
            return true;
        if (GetTickCount64() > deadline)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

inline void PumpFor(int ms) {
    PumpUntil([] { return false; }, ms);
}

} // namespace TarvimoTestPump
