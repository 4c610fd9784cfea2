#include "plugin/Main.h"

#include "plugin/CaretSync.h"
#include "plugin/HostMessages.h"
#include "plugin/PlotCommand.h"

#include <filesystem>
#include <system_error>

namespace TarvimoNpp {

// Allocated once and never destroyed (see Main.h); this also lets the record
// be defined without the docked window's class.
std::unique_ptr<NppViewForm>& Main::viewForm = *new std::unique_ptr<NppViewForm>();
HBITMAP Main::tbBmp = nullptr;
HBITMAP Main::tbBmp_tbTab = nullptr;
HICON Main::tbIcon = nullptr;
bool Main::fileActive = false;
std::wstring Main::currentFile;
int32_t Main::Id0 = -1;

NppData nppData;

namespace {

constexpr int commandCount = 1;

// The command table: allocated by the first setInfo, then neither moved nor
// released while the library is loaded, since the host writes into it.
std::unique_ptr<FuncItem[]> commands;
int commandsRegistered = 0;
int plotCommandId = 0;

// The name buffer: allocated by the first getName, released by the shutdown
// notification. Once released, getName hands out the constant text instead,
// which nobody releases.
std::unique_ptr<wchar_t[]> nameBuffer;
bool nameReleased = false;

bool loaded = false;

HMODULE ThisModule() {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&ThisModule), &module);
    return module;
}

HBITMAP LoadIconBitmap() {
    return static_cast<HBITMAP>(LoadImageW(ThisModule(), L"icon", IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

void CopyName(wchar_t (&target)[menuItemSize], std::wstring_view name) {
    const size_t n = std::min(name.size(), static_cast<size_t>(menuItemSize - 1));
    name.copy(target, n);
    target[n] = L'\0';
}

} // namespace

void Main::CommandMenuInit() {
    // Empty when the host gave none, or a path too long for its buffer.
    const std::wstring folder = TheHost().GetPluginsConfigDir();
    if (!folder.empty()) {
        // A folder that cannot be made (no rights, a file in the way, a bad
        // path) is left so; the plug-in keeps nothing there.
        std::error_code error;
        if (!std::filesystem::is_directory(folder, error))
            std::filesystem::create_directories(folder, error);
    }

    if (!commands)
        commands = std::make_unique<FuncItem[]>(commandCount);
    FuncItem& plot = commands[0];
    plot = FuncItem{};
    CopyName(plot._itemName, PlotCommandName);
    plot._pFunc = &PlotFunction;
    plot._cmdID = 0;
    plot._init2Check = false;
    plot._pShKey = nullptr;
    commandsRegistered = commandCount;
}

void Main::SetToolBarIcon() {
    auto icons = std::make_unique<toolbarIcons>();
    icons->hToolbarBmp = static_cast<HBITMAP>(CopyImage(tbBmp, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    icons->hToolbarIcon = nullptr;
    icons->hToolbarIconDarkMode = nullptr;
    TheHost().AddToolbarIcon(plotCommandId, icons.get());
    // The host has copied what it needs; the bitmap is now the host's.
}

void Main::PluginCleanUp() {
    ShutdownDockedWindow();
}

void Main::OnMsg(std::optional<std::wstring_view> msg) {
    if (msg && *msg == L"PLOT" && viewForm)
        PlotFunction();
}

namespace EntryPoints {

void Load() {
    if (loaded)
        return;
    loaded = true;
    Main::tbBmp = LoadIconBitmap();
    Main::tbBmp_tbTab = LoadIconBitmap();
}

void SetInfo(const NppData& data) {
    nppData = data;
    Main::CommandMenuInit();
}

const wchar_t* GetName() {
    if (nameReleased)
        return Main::PluginName.data();
    if (!nameBuffer) {
        nameBuffer = std::make_unique<wchar_t[]>(Main::PluginName.size() + 1);
        Main::PluginName.copy(nameBuffer.get(), Main::PluginName.size());
        nameBuffer[Main::PluginName.size()] = L'\0';
    }
    return nameBuffer.get();
}

FuncItem* GetFuncsArray(int* count) {
    if (count)
        *count = commandsRegistered;
    return commandsRegistered > 0 ? commands.get() : nullptr;
}

void BeNotified(const SCNotification* notification) {
    if (!notification)
        return;
    // Only the header: what follows it differs from sender to sender.
    SCNotification copy;
    copy.nmhdr = notification->nmhdr;
    const uint32_t code = static_cast<uint32_t>(copy.nmhdr.code);
    if (code == NPPN_TBMODIFICATION) {
        if (commandsRegistered == 0)
            return; // before setInfo: no command to add a button for
        plotCommandId = commands[0]._cmdID;
        Main::SetToolBarIcon();
    } else if (code == NPPN_SHUTDOWN) {
        Main::PluginCleanUp();
        if (nameBuffer) {
            nameBuffer.reset();
            nameReleased = true;
        }
    } else {
        OnNotification(copy);
    }
}

LRESULT MessageProc(UINT message, WPARAM, LPARAM lParam) {
    if (message == NPPM_MSGTOPLUGIN) {
        const auto* text = reinterpret_cast<const wchar_t*>(lParam);
        if (text)
            Main::OnMsg(std::wstring_view(text));
        else
            Main::OnMsg(std::nullopt);
    }
    return TRUE;
}

} // namespace EntryPoints

} // namespace TarvimoNpp
