// The stand-in host calls a plug-in as the real editor does: the order of
// the entry points, the command ids, and the routes by which a command runs.

#include "TestSupport.h"

#include "testhost/PluginLibrary.h"

#include "plugin/HostMessages.h"

using namespace TarvimoTestHost;
using namespace TarvimoNpp;
using TarvimoTests::HostTest;

namespace {

// Points the fixture at a small recording plug-in, whose exports each add a word to one text, and
// checks that text against the calls the host should make. SetUp starts the host with two
// documents, and Calls reads the text from the loaded module. Tests of later calls take the text
// first and compare what was added.
class RecordedHost : public HostTest {
protected:
    void SetUp() override {
        StartOptions options;
        std::wstring path = DefaultPluginPath();
        path.replace(path.find(L"Tarvimo\\Tarvimo.dll"), std::wstring::npos, L"RecordingPlugin\\RecordingPlugin.dll");
        options.pluginPath = path;
        options.documents = {{L"C:\\nc\\a.nc", "G0 X0\r\n"}, {L"C:\\nc\\b.nc", "G1 X1\r\n"}};
        StartHost(options);
    }

    std::string Calls() {
        using RecordedCallsFn = const char* (*)();
        auto calls = reinterpret_cast<RecordedCallsFn>(
            reinterpret_cast<void*>(GetProcAddress(host.PluginModule(), "recordedCalls")));
        return calls ? calls() : "";
    }
};

TEST_F(RecordedHost, CallsTheEntryPointsInTheEditorsOrder) {
    // The run of 1006, 1004 and 1010 appears twice, once for each document opened; 22000 is the id
    // already in the table when the toolbar notification arrives.
    const std::string expected = "isUnicode getName setInfo getFuncsArray beNotified:1002 id:22000 "
                                 "beNotified:1006 beNotified:1004 beNotified:1010 "
                                 "beNotified:1006 beNotified:1004 beNotified:1010 "
                                 "beNotified:1010 beNotified:1001";
    EXPECT_EQ(Calls(), expected);
}

TEST_F(RecordedHost, MenuToolbarAndPostedCommandAllRunTheCommand) {
    const std::string before = Calls();
    SendMessageW(host.Window(), WM_COMMAND, MAKEWPARAM(FirstCommandId, 0), 0); // the menu item
    EXPECT_EQ(Calls(), before + " command");
    ASSERT_TRUE(host.ClickToolbarButton(FirstCommandId));
    EXPECT_EQ(Calls(), before + " command command");
    host.PostCommand(0);
    // PostCommand only queues the command, so it runs once the host pumps.
    host.Pump();
    EXPECT_EQ(Calls(), before + " command command command");
    EXPECT_FALSE(host.ClickToolbarButton(FirstCommandId + 1));
}

TEST_F(RecordedHost, MessagesFromOtherPluginsAreRelayedToMessageProc) {
    const std::string before = Calls();
    // 7 is the recording plug-in's fixed answer, so it shows that the result comes back through
    // the host.
    EXPECT_EQ(host.SendToPlugin(L"PLOT"), 7);
    EXPECT_EQ(host.SendToPlugin(nullptr), 7);
    EXPECT_EQ(Calls(), before + " messageProc:2071:PLOT messageProc:2071:");
}

} // namespace
