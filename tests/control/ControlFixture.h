/*
 * Creates a fresh control in its own window for each test and turns what the control raises into a
 * list that can be compared with an expected one. The handlers added in SetUp fill the log and
 * count finished loads while messages are pumped. The helpers start a run, pump until that count
 * rises, then empty the log, so a test sees only what its own steps cause.
 */
#pragma once

// A view control living in a top-level test window, with a message pump and
// a log of every event it raises.

#include "control/ncView.h"

#include "tests/common/MessagePump.h"
#include "tests/common/TestFiles.h"
#include "tests/common/TestWindow.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <tlhelp32.h>

#include <functional>
#include <string>
#include <vector>

namespace TarvimoTest {

using TarvimoTestPump::PumpFor;
using TarvimoTestPump::PumpUntil;

// Threads of this process now.
inline int ThreadCount() {
    // A thread snapshot covers the whole system whatever process id is passed, hence the owner
    // check in the loop.
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return -1;
    int count = 0;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL ok = Thread32First(snapshot, &entry); ok; ok = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID == GetCurrentProcessId())
            count++;
        // Thread32Next may change dwSize, and the next call needs the full size again.
        entry.dwSize = sizeof(entry);
    }
    CloseHandle(snapshot);
    return count;
}

using TarvimoTestFiles::LinearProgram;

struct Event {
    enum class Kind { Selection, FileLoaded } What;
    int Id = -1;
    int Line = -1;
    DWORD Thread = 0;
    // Thread is left out, so events built by Sel and Loaded, with thread 0, equal logged ones.
    bool operator==(const Event& o) const { return What == o.What && Id == o.Id && Line == o.Line; }
};

inline Event Sel(int id, int line) { return Event{Event::Kind::Selection, id, line, 0}; }
inline Event Loaded() { return Event{Event::Kind::FileLoaded, -1, -1, 0}; }

inline void PrintTo(const Event& e, std::ostream* os) {
    if (e.What == Event::Kind::FileLoaded)
        *os << "FileLoaded";
    else
        *os << "Selection(" << e.Id << "," << e.Line << ")";
}

class ControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = TarvimoTestWindow::TopLevelWindow(L"control test", 640, 480);
        ASSERT_NE(host, nullptr);
        ASSERT_TRUE(view.Create(host));
        view.SelectionChanged.Add([this](TarvimoLib::ncView*, const TarvimoLib::SelectionChangedEventArgs& e) {
            events.push_back(Event{Event::Kind::Selection, e.Id, e.Line, GetCurrentThreadId()});
        });
        view.FileLoaded.Add([this](TarvimoLib::ncView*) {
            events.push_back(Event{Event::Kind::FileLoaded, -1, -1, GetCurrentThreadId()});
            loads++;
        });
    }

    void TearDown() override {
        view.Shutdown();
        // TearDown also runs after a failed SetUp, and a test that destroys the window itself sets
        // host to null.
        if (host)
            DestroyWindow(host);
    }

    // Starts the control and waits for the first drawing to end.
    void StartAndSettle() {
        view.Start();
        ASSERT_TRUE(view.Started());
        WaitLoads(1);
        events.clear();
    }

    // count is the total since SetUp, the start's own load included. A timeout leaves only this
    // helper; the calling test goes on.
    void WaitLoads(int count) {
        ASSERT_TRUE(PumpUntil([&] { return loads >= count; })) << "FileLoaded " << loads << " of " << count;
    }

    // Loads a program and waits for its FileLoaded; the log starts afresh.
    void Load(const std::wstring& text) {
        // Read before LoadFile, so that this load's own FileLoaded is the one waited for.
        const int before = loads;
        view.LoadFile(text);
        WaitLoads(before + 1);
        events.clear();
    }

    std::vector<Event> Selections() const {
        std::vector<Event> result;
        for (const Event& e : events)
            if (e.What == Event::Kind::Selection)
                result.push_back(e);
        return result;
    }

    bool AllOnThisThread() const {
        for (const Event& e : events)
            if (e.Thread != GetCurrentThreadId())
                return false;
        return true;
    }

    HWND host = nullptr;
    TarvimoLib::ncView view;
    std::vector<Event> events;
    int loads = 0;
};

} // namespace TarvimoTest
