/*
 * Runs the main window from construction to shutdown. The constructor settles the file paths,
 * hooks the view control's events and reads the options; the first call of Handle makes the window
 * and its parts and posts the start-up, whose steps feed options, machine, tools and arguments to
 * the control. Loading sends program text and part files to that control, whose events come back
 * as posted window messages. Impl holds the state shared by these steps, and several setters work
 * before the window exists by storing values that CreateParts applies later.
 */
#include "forms/ViewForm.h"

#include "forms/SettingsFile.h"
#include "forms/TextCodec.h"
#include "forms/ViewFormImpl.h"
#include "forms/XmlRecords.h"

#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>
#include <new>

namespace TarvimoViewForm {

using TarvimoLib::SelectionChangedEventArgs;

// The ids are registered once, on the first call. Initialization of a local static is thread-safe,
// so event handlers may call this from any thread.
const FormMessages& FormMessages::Get() {
    static const FormMessages messages{
        RegisterWindowMessageW(L"Tarvimo.ViewForm.Startup"),
        RegisterWindowMessageW(L"Tarvimo.ViewForm.FileLoaded"),
        RegisterWindowMessageW(L"Tarvimo.ViewForm.Selection"),
        RegisterWindowMessageW(L"Tarvimo.ViewForm.Progress"),
    };
    return messages;
}

void ToolStripButton::SetVisible(bool visible) {
    // Kept even without a toolbar; CreateParts passes the stored state on when it makes the strip.
    visible_ = visible;
    if (toolbar_)
        SendMessageW(toolbar_, TB_HIDEBUTTON, static_cast<WPARAM>(commandId_), MAKELPARAM(visible ? FALSE : TRUE, 0));
}

namespace {

// The result is empty when no path was given and there is no settings folder; for the options,
// SaveOptions then writes nothing.
std::wstring DefaultPath(const std::wstring& given, const wchar_t* fileName) {
    if (!given.empty())
        return given;
    const std::wstring folder = SettingsFolder();
    return folder.empty() ? std::wstring() : folder + L"\\" + fileName;
}

// A file's text with its lines joined by CR LF; false when it cannot be read
// (no file, no access, or too large for the memory left).
bool ReadProgramText(const std::wstring& path, std::wstring& text) {
    try {
        std::wstring decoded;
        {
            // This inner block frees the raw bytes before the lines are joined, so a large file
            // does not have all three copies in memory at once.
            std::string bytes;
            if (!ReadFileBytes(path, bytes))
                return false;
            decoded = DecodeText(bytes);
        }
        text = JoinLinesCrLf(decoded);
        return true;
    } catch (const std::bad_alloc&) {
        text.clear();
        return false;
    }
}

} // namespace

ViewForm::ViewForm(std::optional<std::vector<std::wstring>> args, std::wstring optionsFilePath, std::wstring dbFilePath)
    : impl_(std::make_unique<Impl>(*this)) {
    Impl& d = *impl_;
    d.args = std::move(args);
    d.optionsPath = DefaultPath(optionsFilePath, L"ViewFormOptions.xml");
    d.toolDbPath = DefaultPath(dbFilePath, L"ViewFormToolDB.xml");

    ToolStripButton* buttons[] = {&Import,   &Export, &Kill,    &Play,   &Pause,
                                  &Previous, &Next,   &Measure, &ToolDB, &Options};
    for (int i = 0; i < ToolStrip::ButtonCount; ++i) {
        // The array above must follow the order of ToolCommand, because the position gives the
        // command id: Play, at index 3, gets 40004.
        d.Buttons[i] = buttons[i];
        buttons[i]->commandId_ = static_cast<int>(ToolCommand::Import) + i;
    }
    for (ToolStripButton* unavailable : {&Export, &Measure, &ToolDB, &Options})
        unavailable->enabled_ = false;

    // The form's own handlers come first and only post their work, so on the
    // UI thread it runs after every handler that a caller adds later.
    d.selectionToken = ncView.SelectionChanged.Add([this](TarvimoLib::ncView*, const SelectionChangedEventArgs& e) {
        // SetSelection is virtual, so this may run an override. What it throws ends here and does
        // not reach the control that raised the event.
        try {
            SetSelection(e.Id);
        } catch (...) {
        }
    });
    d.fileLoadedToken = ncView.FileLoaded.Add([this](TarvimoLib::ncView*) {
        if (HWND target = impl_->Hwnd()) {
            // If the count cannot be had, the message still goes out, with 0 moves.
            int moves = 0;
            try {
                moves = ncView.MoveCount();
            } catch (...) {
            }
            PostMessageW(target, FormMessages::Get().FileLoaded, static_cast<WPARAM>(moves), 0);
        }
    });
    d.progressToken = ncView.ProgressChanged.Add([this](TarvimoLib::ncView*, int percent) {
        if (HWND target = impl_->Hwnd())
            PostMessageW(target, FormMessages::Get().Progress, static_cast<WPARAM>(std::clamp(percent, 0, 100)), 0);
    });

    try {
        d.optionsDamaged = ReadOptions(d.optionsPath, d.options) == Xml::LoadResult::Damaged;
    } catch (...) {
        // A read that throws may leave the options half filled, so they go back to the defaults.
        // The damaged flag makes SaveOptions set the old file aside before it writes.
        d.options = ViewFormOptions{};
        d.optionsDamaged = true;
    }
}

ViewForm::~ViewForm() {
    try {
        // The handlers capture this form, so they are removed before its members are destroyed.
        ncView.SelectionChanged.Remove(impl_->selectionToken);
        ncView.FileLoaded.Remove(impl_->fileLoadedToken);
        ncView.ProgressChanged.Remove(impl_->progressToken);
        // DestroyWindow sends its messages before it returns. The derived part of the object is
        // already gone here, so virtual calls end in ViewForm's own versions.
        if (HWND hwnd = impl_->Hwnd())
            DestroyWindow(hwnd); // writes the options
        ncView.Shutdown();
    } catch (...) {
    }
}

HWND ViewForm::Handle() {
    if (HWND hwnd = impl_->Hwnd())
        return hwnd;
    if (impl_->windowRequested)
        return nullptr; // being made right now, or already destroyed
    // Set before the call: creating a window sends messages, and a handler that asks for Handle
    // meanwhile must not start a second window.
    impl_->windowRequested = true;
    return impl_->Create();
}

bool ViewForm::HandleCreated() const {
    return impl_->Hwnd() != nullptr;
}

HWND ViewForm::Impl::Create() {
    INITCOMMONCONTROLSEX icc{sizeof(icc),
                             ICC_BAR_CLASSES | ICC_LISTVIEW_CLASSES | ICC_PROGRESS_CLASS | ICC_WIN95_CLASSES};
    // Registers the window classes of the common controls that CreateParts is about to use.
    InitCommonControlsEx(&icc);
    HWND hwnd = CreateWindowOf(L"TarvimoViewForm", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, nullptr, CW_USEDEFAULT,
                               CW_USEDEFAULT, 1000, 700, L"Tarvimo");
    if (!hwnd) {
        windowRequested = false; // nothing was made: a later request tries again
        return nullptr;
    }
    CreateParts(hwnd);
    DragAcceptFiles(hwnd, TRUE);
    // The control is started only if its window was made; otherwise the form still opens with its
    // other parts.
    if (owner.ncView.Create(hwnd))
        owner.ncView.Start();
    Layout();
    // Posted rather than called, so that the start-up waits for the message loop and the caller of
    // Handle can first add handlers of its own.
    PostMessageW(hwnd, FormMessages::Get().Startup, 0, 0);
    return hwnd;
}

void ViewForm::Impl::CreateParts(HWND hwnd) {
    bool enabled[ToolStrip::ButtonCount], visible[ToolStrip::ButtonCount];
    for (int i = 0; i < ToolStrip::ButtonCount; ++i) {
        enabled[i] = Buttons[i]->enabled_;
        visible[i] = Buttons[i]->visible_;
    }
    // Without a strip the buttons keep a null toolbar_, and SetVisible then only stores the flag.
    if (toolStrip.Create(hwnd, 1, enabled, visible)) {
        for (ToolStripButton* button : Buttons)
            button->toolbar_ = toolStrip.Handle();
    }
    grid.Create(hwnd, 2);
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    trackBar =
        CreateWindowExW(0, TRACKBAR_CLASSW, L"",
                        WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_DISABLED | TBS_HORZ | TBS_NOTICKS, 0, 0,
                        100, 30, hwnd, reinterpret_cast<HMENU>(3), instance, nullptr);
    SendMessageW(trackBar, TBM_SETRANGEMIN, FALSE, 0);
    SendMessageW(trackBar, TBM_SETRANGEMAX, TRUE, 0);
    progressBar = CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, hwnd,
                                  reinterpret_cast<HMENU>(4), instance, nullptr);
    SendMessageW(progressBar, PBM_SETRANGE32, 0, 100);
    // Created with the stored text, so a status set before the window existed shows up.
    statusLine =
        CreateWindowExW(0, L"STATIC", status.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_CENTERIMAGE, 0, 0,
                        100, 20, hwnd, reinterpret_cast<HMENU>(5), instance, nullptr);
    SendMessageW(statusLine, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    // SetProgressMarquee returns early when the flag already has the wanted value. Turning the
    // flag over first makes the call below do its work: a stored true becomes false, then the call
    // sets true and applies the style to the new bar.
    const bool marquee = progressMarquee;
    progressMarquee = !marquee;
    SetProgressMarquee(marquee);
}

void ViewForm::Impl::SetStatus(std::wstring text) {
    status = std::move(text);
    if (statusLine)
        SetWindowTextW(statusLine, status.c_str());
}

void ViewForm::Impl::SetProgressMarquee(bool marquee) {
    // A repeated request does not restart the animation. Without a bar the call goes on, just to
    // store the flag.
    if (progressMarquee == marquee && progressBar)
        return;
    progressMarquee = marquee;
    if (!progressBar)
        return;
    const LONG_PTR style = GetWindowLongPtrW(progressBar, GWL_STYLE);
    if (marquee) {
        // A new run starts from 0, so one killed before any progress report does not show the
        // percent of the run before it.
        lastPercent = 0;
        // The style has to be on before PBM_SETMARQUEE can start the animation; the way back stops
        // the animation first and then takes the style off.
        SetWindowLongPtrW(progressBar, GWL_STYLE, style | PBS_MARQUEE);
        SendMessageW(progressBar, PBM_SETMARQUEE, TRUE, 30);
    } else {
        // The normal bar shows the last percent reported (a marquee bar
        // takes no position): full for a run that completed, part-way for
        // one that was killed.
        SendMessageW(progressBar, PBM_SETMARQUEE, FALSE, 0);
        SetWindowLongPtrW(progressBar, GWL_STYLE, style & ~static_cast<LONG_PTR>(PBS_MARQUEE));
        SendMessageW(progressBar, PBM_SETPOS, static_cast<WPARAM>(lastPercent), 0);
    }
    // Changing the style bits does not repaint the bar by itself.
    InvalidateRect(progressBar, nullptr, TRUE);
}

// --- the start-up, posted when the window is made ---

namespace {

// One step of the start-up: a failure in it does not keep the later steps
// from running.
template <typename Step>
void RunStep(Step step) {
    try {
        step();
    } catch (...) {
    }
}

} // namespace

void ViewForm::Impl::RunStartup() {
    if (startupDone)
        return;
    // Set before the steps run, so a start-up message handled during one of them does nothing.
    startupDone = true;
    inStartup = true; // what the steps report stays on the status line
    TarvimoLib::ncView& view = owner.ncView;
    bool customMachine = false;

    // 1. The options.
    RunStep([&] {
        TarvimoLib::ncView::Options() = options.View;
        // Stays false if this step throws or the chosen file is missing; step 3 then uses the
        // default machine without a report.
        customMachine =
            options.Machine == ViewFormOptions::MachineChoice::Custom && FileExists(options.CustomMachineFile);
    });

    // 2. The view.
    RunStep([&] { view.UpdateView(); });

    // 3. The machine: a custom file that cannot be read gives the default.
    RunStep([&] {
        Tarvimo::ncMachine machine = Tarvimo::ncMachine::Default();
        if (customMachine && Xml::LoadMachine(options.CustomMachineFile, machine) == Xml::LoadResult::Damaged)
            SetStatus(L"The machine file could not be read in full: " + options.CustomMachineFile);
        view.UpdateMachine(machine);
    });

    // 4. The tool database: a missing file gives an empty list.
    RunStep([&] {
        std::vector<Tarvimo::ncTool> tools;
        // The status line holds one text, so a report from here replaces one about the machine
        // file.
        if (Xml::LoadToolDB(toolDbPath, tools) == Xml::LoadResult::Damaged)
            SetStatus(L"The tool database could not be read in full: " + toolDbPath);
        view.UpdateToolDB(std::move(tools));
    });

    // 5. The arguments: program text, or a list of files.
    RunStep([&] {
        std::optional<std::vector<std::wstring>> given = std::move(args);
        // Moving from an optional leaves it engaged, so the reset is what empties args.
        args.reset();
        if (!given)
            return;
        // Only the first argument decides. If "G0 X10" names no existing file it is loaded as
        // program text and later arguments are ignored; if the first names a file, the whole list
        // is taken as files. An empty list loads nothing.
        if (!given->empty() && !FileExists(given->front()))
            owner.LoadFromString(given->front());
        else
            owner.LoadFromFileList(*given);
    });
    // Always reached, since RunStep swallows what the steps throw.
    inStartup = false;
}

// --- loading ---

void ViewForm::LoadFromString(std::wstring_view text) {
    impl_->SetProgressMarquee(true);
    if (!HandleCreated())
        return; // the control is not started: the text is dropped
    // During the start-up the line is left alone, so a report about the machine or tool file
    // survives the loading of the arguments.
    if (!impl_->inStartup)
        impl_->SetStatus({}); // a new load ends the report of an earlier one
    ncView.LoadFile(text);
}

void ViewForm::LoadFromFileList(const std::vector<std::wstring>& files) {
    const auto isStl = [](const std::wstring& f) { return EndsWithNoCase(f, L".stl"); };
    // Only the first file of each kind counts: of a.stl, b.nc and c.nc, b.nc is the program, a.stl
    // the part, and c.nc is ignored.
    const auto program = std::find_if_not(files.begin(), files.end(), isStl);
    if (program != files.end()) {
        std::wstring text;
        if (ReadProgramText(*program, text)) {
            LoadFromString(text);
            // Must come before the call for the list's own .stl file below, so that file is the
            // last part requested.
            ncView.LoadPart(L"", std::nullopt, false);
        } else {
            // A program that cannot be read does not keep the part below from loading.
            impl_->SetStatus(L"Cannot read " + *program);
        }
    }
    const auto part = std::find_if(files.begin(), files.end(), isStl);
    if (part != files.end())
        ncView.LoadPart(*part, std::nullopt, false);
}

void ViewForm::ImportFile(const std::wstring& path) {
    if (EndsWithNoCase(path, L".stl")) {
        ncView.LoadPart(path, std::nullopt, false);
        return;
    }
    std::wstring text;
    if (!ReadProgramText(path, text)) {
        impl_->SetStatus(L"Cannot read " + path);
        // Returns before anything is sent to the control, so a failed import requests neither a
        // program nor a part.
        return;
    }
    LoadFromString(text);
    // Looks for a part beside the program: for part.nc that is part.stl. If there is none, the
    // control gets an empty path.
    const std::wstring part = ChangeExtension(path, L".stl");
    ncView.LoadPart(FileExists(part) ? part : std::wstring(), std::nullopt, false);
}

void ViewForm::Import_Click() {
    // Zero-filled, because the dialog reads the buffer for an initial file name and an empty one
    // means none.
    std::wstring file(32768, L'\0');
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = impl_->Hwnd();
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    // False when the user cancels as well as on an error; either way nothing is loaded.
    if (!GetOpenFileNameW(&ofn))
        return;
    // Cuts the buffer at the terminating null. Otherwise the path would keep its thousands of
    // trailing nulls and the test for ".stl" would fail.
    file.resize(wcslen(file.c_str()));
    ImportFile(file);
}

void ViewForm::Kill_Click() {
    ncView.KillFileProcessing();
}

void ViewForm::SetSelection(int id) {
    // Going through INT_PTR keeps the sign: -1 fills the whole WPARAM and turns back into -1 when
    // cast to int. Without a window the selection is dropped.
    if (HWND target = impl_->Hwnd())
        PostMessageW(target, FormMessages::Get().Selection, static_cast<WPARAM>(static_cast<INT_PTR>(id)), 0);
}

// --- options ---

void ViewForm::SaveOptions() {
    Impl& d = *impl_;
    if (d.optionsPath.empty())
        return;
    // An options file that could not be read is kept, never written over.
    if (d.optionsDamaged) {
        // If the file cannot be moved aside, nothing is written and the flag stays set, so the
        // next save tries again. After a successful move the flag is cleared, and later saves make
        // no further backups.
        if (!KeepBackup(d.optionsPath))
            return;
        d.optionsDamaged = false;
    }
    WriteOptions(d.optionsPath, d.options);
}

const ViewFormOptions& ViewForm::FormOptions() const {
    return impl_->options;
}
const std::wstring& ViewForm::OptionsFilePath() const {
    return impl_->optionsPath;
}
const std::wstring& ViewForm::ToolDBFilePath() const {
    return impl_->toolDbPath;
}
HWND ViewForm::ToolStripHandle() const {
    return impl_->toolStrip.Handle();
}
HWND ViewForm::PropertyGridHandle() const {
    return impl_->grid.Handle();
}
HWND ViewForm::TrackBarHandle() const {
    return impl_->trackBar;
}
HWND ViewForm::ProgressBarHandle() const {
    return impl_->progressBar;
}
// Refers to the stored text itself, so the next SetStatus changes what the caller sees; a caller
// that needs the old text must copy it.
const std::wstring& ViewForm::StatusText() const {
    return impl_->status;
}

} // namespace TarvimoViewForm
