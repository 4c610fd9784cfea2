// The host's shutdown: after NPPN_SHUTDOWN nothing of the plug-in runs, and
// the host's exit (windows destroyed, DLL unloaded) is clean in the middle of
// a processing run and of playback. A timer or thread left behind would
// crash this process once the DLL is gone.

#include "tests/plugin/shell_Support.h"

#include "plugin/HostMessages.h"

namespace TarvimoTests {
namespace {

using namespace TarvimoNpp;

class Shutdown : public ShellTest {};

TEST_F(Shutdown, NothingOfThePluginRunsAfterTheShutdownNotification) {
    StartWithPlain(L"part.nc", LinesProgram(400));
    Plot();
    ASSERT_TRUE(WaitForMoves(401));
    Click(Button::Play);
    ASSERT_TRUE(host.PumpUntil([&] { return host.CaretLine(View::Main) > 2; }, 30000));
    host.Notify(NPPN_SHUTDOWN);
    host.ClearLogs();
    host.PumpFor(500);  // playback would move the caret at every tick
    MoveCaret(5);
    host.RunCommand(0);
    host.PumpFor(300);
    EXPECT_EQ(host.CountEditorMessages(View::Main), 0u);
    EXPECT_EQ(host.CountHostMessages(NPPM_DMMSHOW), 0u);
    EXPECT_EQ(host.CountHostMessages(NPPM_GETFULLCURRENTPATH), 0u);
    host.Exit();
    EXPECT_FALSE(host.Running());
}

TEST_F(Shutdown, ExitInTheMiddleOfProcessingIsClean) {
    StartWithPlain(L"big.nc", LinesProgram(300000));
    Plot();
    host.PumpFor(300);
    host.Exit();
    EXPECT_FALSE(host.Running());
}

TEST_F(Shutdown, ExitDuringPlaybackIsClean) {
    StartWithPlain(L"part.nc", LinesProgram(400));
    Plot();
    ASSERT_TRUE(WaitForMoves(401));
    Click(Button::Play);
    ASSERT_TRUE(host.PumpUntil([&] { return host.CaretLine(View::Main) > 2; }, 30000));
    host.Exit();
    EXPECT_FALSE(host.Running());
}

} // namespace
} // namespace TarvimoTests
