// Background runs: kill, supersession, progress, new machines and tool
// databases, and Shutdown leaving nothing behind.

#include "ControlFixture.h"
#include "tests/common/TestWindow.h"

using namespace TarvimoTest;
using State = TarvimoLib::ncView::State;

namespace {

// Built once and shared, as the text is large. It gives 1500001 moves, the rapid included, which
// keeps a run busy long enough to be interrupted.
const std::wstring& BigProgram() {
    static const std::wstring text = LinearProgram(1500000);
    return text;
}

} // namespace

TEST_F(ControlTest, KillMidRunEndsInFileLoadedAndTheReset) {
    StartAndSettle();
    view.LoadFile(BigProgram());
    ASSERT_TRUE(view.Processing());
    view.KillFileProcessing();
    // No messages were pumped since LoadFile, so loads still holds the count from before the run.
    WaitLoads(loads + 1);
    // Pumps on so that a late or repeated event would show up in the exact comparison below.
    PumpFor(50);
    EXPECT_FALSE(view.Processing());
    EXPECT_EQ(events, (std::vector<Event>{Loaded(), Sel(-1, -1)}));
    EXPECT_LT(view.MoveCount(), 1500001);  // the run stopped early
    EXPECT_GE(view.MoveCount(), 1);
}

TEST_F(ControlTest, ANewerLoadSupersedesAnOlderOneAndEachEndsInFileLoaded) {
    StartAndSettle();
    view.LoadFile(BigProgram());
    view.LoadFile(LinearProgram(7));
    WaitLoads(loads + 2);
    PumpFor(100);
    // One load from the start and one for each LoadFile: the superseded run still reports its end.
    EXPECT_EQ(loads, 3);
    EXPECT_EQ(view.MoveCount(), 8);
    EXPECT_FALSE(view.Processing());
    // Every FileLoaded is followed by its reset.
    EXPECT_EQ(events, (std::vector<Event>{Loaded(), Sel(-1, -1), Loaded(), Sel(-1, -1)}));
    // Seven feeds and the rapid make 8 moves with ids 0 to 7, so this is the last one.
    view.GotoId(7);
    EXPECT_EQ(view.CurrentId(), 7);
}

TEST_F(ControlTest, ProgressIsReportedOnTheUiThreadAndOnlyWhenItChanges) {
    StartAndSettle();
    std::vector<int> percents;
    bool otherThread = false;
    view.ProgressChanged.Add([&](TarvimoLib::ncView*, int percent) {
        percents.push_back(percent);
        // The reporting thread must be the one that created the host window.
        otherThread |= GetCurrentThreadId() != GetWindowThreadProcessId(host, nullptr);
    });
    Load(LinearProgram(200000));
    ASSERT_FALSE(percents.empty());
    EXPECT_FALSE(otherThread);
    EXPECT_EQ(percents.back(), 100);
    // Strictly rising values rule out repeats as well as steps back.
    for (std::size_t i = 1; i < percents.size(); i++)
        EXPECT_GT(percents[i], percents[i - 1]);
}

TEST_F(ControlTest, UpdateMachineAndUpdateToolDbDrawAgainAndEndInFileLoaded) {
    StartAndSettle();
    Load(LinearProgram(4));
    Tarvimo::ncMachine machine = Tarvimo::ncMachine::Default();
    machine.Name = L"other";
    machine.Definition.HomePosXYZ = {1, 2, 3};
    machine.Lexer.LexerEntries.resize(2);
    view.UpdateMachine(machine);
    EXPECT_TRUE(view.Processing());
    WaitLoads(loads + 1);
    EXPECT_EQ(view.Machine().Name, L"other");
    EXPECT_EQ(view.MoveCount(), 5);  // the current text again
    // One colour per lexer entry, so the two entries left by resize show that the new lexer is in
    // use.
    EXPECT_EQ(view.GetStylesColor().size(), 2u);

    Tarvimo::ncTool tool;
    tool.Nb = 1;
    tool.Parameters = {6.0, 20.0};
    view.UpdateToolDB({tool});
    WaitLoads(loads + 1);
    ASSERT_EQ(view.ToolDB().size(), 1u);
    EXPECT_EQ(view.MoveCount(), 5);
}

// The tool database arrives while the text is still being processed: that run is superseded, and
// the same text must come out whole, with 200001 moves.
TEST_F(ControlTest, ANewToolDbDuringARunProcessesTheTextAgainWithIt) {
    StartAndSettle();
    view.LoadFile(LinearProgram(200000));
    Tarvimo::ncTool tool;
    tool.Nb = 3;
    view.UpdateToolDB({tool});
    EXPECT_TRUE(view.Processing());
    WaitLoads(loads + 2);  // the superseded run and the new one
    PumpFor(50);
    EXPECT_FALSE(view.Processing());
    EXPECT_EQ(view.MoveCount(), 200001);
    EXPECT_EQ(loads, 3);
}

TEST_F(ControlTest, ShutdownDuringARunLeavesNoThreadAndNoEvents) {
    // Taken before Start, so threads that the control starts from there on must be gone after
    // Shutdown.
    const int baseline = ThreadCount();
    StartAndSettle();
    view.LoadFile(BigProgram());
    view.LoadFile(BigProgram());
    ASSERT_TRUE(view.Processing());
    view.Shutdown();
    EXPECT_FALSE(view.Started());
    EXPECT_FALSE(view.Processing());
    // Drops what came before Shutdown returned; from here on nothing may be logged, not even from
    // messages still in the queue.
    events.clear();
    PumpFor(300);
    EXPECT_TRUE(events.empty());
    EXPECT_LE(ThreadCount(), baseline);
    // The control stays inert.
    view.LoadFile(LinearProgram(2));
    // Calls after Shutdown must do nothing, and TearDown will call Shutdown a second time.
    view.Start();
    view.GotoId(0);
    PumpFor(100);
    EXPECT_TRUE(events.empty());
}

TEST_F(ControlTest, ShutdownDuringPlaybackStopsTheTicks) {
    const int baseline = ThreadCount();
    StartAndSettle();
    // 100 feeds of 0.6 s make a program of 60 s, so the first selection comes long before its end.
    Load(LinearProgram(100));
    view.SimulationSpeed = 1.0;
    view.PlaySimulation();
    ASSERT_TRUE(PumpUntil([&] { return !Selections().empty(); }));
    view.Shutdown();
    EXPECT_EQ(view.ViewState(), State::EDIT);
    events.clear();
    PumpFor(300);
    EXPECT_TRUE(events.empty());
    EXPECT_LE(ThreadCount(), baseline);
}

TEST_F(ControlTest, DestroyingTheWindowsFirstThenShutdownIsSafe) {
    StartAndSettle();
    view.LoadFile(BigProgram());
    DestroyWindow(host);  // the host destroys its windows first
    // Keeps TearDown from destroying the window again.
    host = nullptr;
    view.Shutdown();
    EXPECT_FALSE(view.Processing());
}

// Does without the fixture, whose TearDown would call Shutdown; the pointer lets the test choose
// when the destructor runs, before or after the window goes.
TEST(ControlLifetime, DestroyingTheControlWithoutShutdownDuringARunIsSafe) {
    for (bool windowsFirst : {false, true}) {
        HWND host = TarvimoTestWindow::TopLevelWindow(L"", 320, 240);
        ASSERT_NE(host, nullptr);
        auto view = std::make_unique<TarvimoLib::ncView>();
        ASSERT_TRUE(view->Create(host));
        int loads = 0;
        view->FileLoaded.Add([&](TarvimoLib::ncView*) { loads++; });
        view->Start();
        ASSERT_TRUE(PumpUntil([&] { return loads >= 1; }));
        view->LoadFile(BigProgram());
        if (windowsFirst)
            DestroyWindow(host);
        view.reset();  // the run is killed and left to end by itself
        PumpFor(300);
        if (!windowsFirst)
            DestroyWindow(host);
        // Only the start's load may count: the handler must not be called for the big run once the
        // control is gone.
        EXPECT_EQ(loads, 1) << windowsFirst;
    }
}
