// The entry points called straight after LoadLibrary, as no host would:
// before setInfo, without a host window, in unusual orders.

#include "testhost/PluginLibrary.h"

#include "plugin/HostMessages.h"

#include <gtest/gtest.h>

#include <string>

using namespace TarvimoTestHost;
using namespace TarvimoNpp;

namespace {

class DirectLoad : public ::testing::Test {
protected:
    void SetUp() override {
        // A fresh load: the plug-in's state is reset only by unloading it.
        ASSERT_EQ(GetModuleHandleW(L"Tarvimo.dll"), nullptr) << "the plug-in is still loaded";
        ASSERT_TRUE(library.Load(DefaultPluginPath())) << std::string(library.Error().begin(), library.Error().end());
    }

    void Shutdown() {
        NMHDR header{nullptr, 0, NPPN_SHUTDOWN};
        f().beNotified(reinterpret_cast<SCNotification*>(&header));
    }

    const PluginFunctions& f() const { return library.Functions(); }

    PluginLibrary library;
};

TEST_F(DirectLoad, IsUnicodeAnswersTrue) {
    EXPECT_TRUE(f().isUnicode());
}

TEST_F(DirectLoad, GetFuncsArrayBeforeSetInfoGivesNoTable) {
    int count = 12345;
    EXPECT_EQ(f().getFuncsArray(&count), nullptr);
    EXPECT_EQ(count, 0);
    // A null count pointer is not written through.
    EXPECT_EQ(f().getFuncsArray(nullptr), nullptr);
}

TEST_F(DirectLoad, GetNameHandsOutOneBufferWithThePluginName) {
    const wchar_t* first = f().getName();
    const wchar_t* second = f().getName();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(std::wstring(first), L"Tarvimo");
}

TEST_F(DirectLoad, MessageProcAnswersOneBeforeSetInfo) {
    const wchar_t plot[] = L"PLOT";
    EXPECT_EQ(f().messageProc(NPPM_MSGTOPLUGIN, 0, reinterpret_cast<LPARAM>(plot)), 1);
    EXPECT_EQ(f().messageProc(NPPM_MSGTOPLUGIN, 0, 0), 1);
    EXPECT_EQ(f().messageProc(WM_USER, 1, 2), 1);
    EXPECT_EQ(f().messageProc(0, 0, 0), 1);
}

TEST_F(DirectLoad, NotificationsBeforeSetInfoDoNothing) {
    // A toolbar notification before setInfo finds no command to add.
    NMHDR toolbar{nullptr, 0, NPPN_TBMODIFICATION};
    f().beNotified(reinterpret_cast<SCNotification*>(&toolbar));
    NMHDR other{nullptr, 0, static_cast<UINT>(-12)};
    f().beNotified(reinterpret_cast<SCNotification*>(&other));
    f().beNotified(nullptr);
    int count = -1;
    EXPECT_EQ(f().getFuncsArray(&count), nullptr);
    EXPECT_EQ(count, 0);
}

TEST_F(DirectLoad, ShutdownWithoutGetNameReleasesNothing) {
    Shutdown();
    Shutdown();
    // The name is still given after shutdowns that found no buffer.
    const wchar_t* name = f().getName();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(std::wstring(name), L"Tarvimo");
    EXPECT_EQ(f().getName(), name);
}

TEST_F(DirectLoad, GetNameAfterShutdownGivesTheNameWithoutReusingTheBuffer) {
    const wchar_t* before = f().getName();
    Shutdown();
    const wchar_t* after = f().getName();
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);
    EXPECT_EQ(std::wstring(after), L"Tarvimo");
    // A second shutdown must not release anything again.
    Shutdown();
    EXPECT_EQ(std::wstring(f().getName()), L"Tarvimo");
}

TEST_F(DirectLoad, SetInfoWithoutHostRegistersTheCommand) {
    // No host window: the configuration folder request goes nowhere and
    // leaves an empty answer.
    f().setInfo(NppData{});
    int count = 0;
    FuncItem* items = f().getFuncsArray(&count);
    ASSERT_EQ(count, 1);
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(std::wstring(items[0]._itemName), L"Plot/Refresh");
    // A second setInfo keeps the table where the host knows it.
    f().setInfo(NppData{});
    EXPECT_EQ(f().getFuncsArray(&count), items);
}

} // namespace
