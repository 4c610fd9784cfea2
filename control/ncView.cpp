/*
 * Forwards the control's public calls to Impl, which holds the window, the job, the runs and the
 * playback state. Simple queries read Impl's fields directly, and those that need a started
 * control return an empty list or -1 otherwise. Options stands apart, as one object serves all
 * controls. Create has to come before Start, since Start does nothing without a window.
 */
#include "control/ncView.h"

#include "control/ncStylesColor.h"
#include "control/ncViewImpl.h"

namespace TarvimoLib {

namespace {

std::u16string ToU16(std::wstring_view text) {
    static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 wide characters");
    return std::u16string(reinterpret_cast<const char16_t*>(text.data()), text.size());
}

} // namespace

ncView::ncView() : impl_(std::make_unique<Impl>(*this)) {}

// Defined here because unique_ptr can destroy Impl only where its type is complete.
ncView::~ncView() = default;

bool ncView::Create(HWND parent) { return impl_->Create(parent); }
HWND ncView::Handle() const { return impl_->Hwnd(); }

void ncView::Start() { impl_->Start(); }
bool ncView::Started() const { return impl_->started; }
void ncView::Shutdown() { impl_->Shutdown(); }

// Built on the first call. Impl assigns it to the renderer at Start and again before it draws a
// finished run or new tools, so changes are taken up there.
Tarvimo::View::ncViewOptions& ncView::Options() {
    static Tarvimo::View::ncViewOptions options;
    return options;
}

// --- programs and settings ---

void ncView::LoadFile(std::wstring_view text) {
    if (!impl_->started)
        return;  // before the start the text is dropped
    // Copied, so the worker can still read the text once the caller's buffer is gone.
    impl_->LoadText(std::make_shared<const std::u16string>(ToU16(text)));
}

// Shares the stored text with the new run without copying its characters.
void ncView::UpdateView() { impl_->LoadText(impl_->text); }
void ncView::UpdateMachine(const Tarvimo::ncMachine& machine) { impl_->UpdateMachine(machine); }
void ncView::UpdateToolDB(std::vector<Tarvimo::ncTool> tools) { impl_->UpdateToolDB(std::move(tools)); }
void ncView::KillFileProcessing() { impl_->KillFileProcessing(); }
bool ncView::Processing() const { return impl_->Processing(); }

const Tarvimo::ncMachine& ncView::Machine() const { return impl_->machine; }
const std::vector<Tarvimo::ncTool>& ncView::ToolDB() const { return impl_->tools; }

// --- selection ---

int ncView::CurrentId() const { return impl_->CurrentId(); }
int ncView::CurrentLine() const { return impl_->LineOf(impl_->CurrentId()); }
void ncView::GotoLine(int line) { impl_->GotoLine(line); }
void ncView::GotoId(int id) { impl_->GotoId(id); }

// Shutdown clears started but keeps the job, so afterwards this gives -1 while MoveCount still
// counts its moves.
int ncView::GetLineFromId(int id) const { return impl_->started ? impl_->LineOf(id) : -1; }

int ncView::MoveCount() const { return static_cast<int>(impl_->Moves().size()); }

std::optional<Tarvimo::ncMove> ncView::GetMove(int id) const {
    const auto& moves = impl_->Moves();
    if (id < 0 || id >= static_cast<int>(moves.size()))
        return std::nullopt;
    return moves[id];
}

// --- playback ---

void ncView::PlaySimulation() { impl_->PlaySimulation(); }
void ncView::PauseSimulation() { impl_->PauseSimulation(); }
void ncView::StopSimulation() { impl_->StopSimulation(); }
// Both steps pause playback first; with nothing selected, Next goes to move 0 if there is one and
// Previous selects nothing.
void ncView::Previous() { impl_->Step(-1); }
void ncView::Next() { impl_->Step(+1); }
ncView::State ncView::ViewState() const { return impl_->state; }

// --- parts ---

void ncView::LoadPart(const std::wstring& STLpath, std::optional<Tarvimo::ncColor> color, bool add) {
    impl_->LoadPart(STLpath, color, add);
}

std::vector<Tarvimo::ncPart> ncView::PartList() const { return impl_->parts; }

// --- lexer ---

std::vector<Tarvimo::ncColor> ncView::GetStylesColor(Tarvimo::ncColor backgroundColor) const {
    std::vector<Tarvimo::ncColor> colors;
    if (!impl_->started)
        return colors;
    for (const auto& entry : impl_->machine.Lexer.LexerEntries)
        colors.push_back(ContrastColor(entry.Color, backgroundColor));
    return colors;
}

std::vector<Tarvimo::ncColor> ncView::GetStylesColor() const {
    std::vector<Tarvimo::ncColor> colors;
    if (!impl_->started)
        return colors;
    for (const auto& entry : impl_->machine.Lexer.LexerEntries)
        colors.push_back(entry.Color);
    return colors;
}

std::vector<Tarvimo::ncLexer::StyleRow> ncView::GetLineStyleTable(std::wstring_view line) const {
    if (!impl_->started)
        return {};
    // Views the caller's characters in place; the size check in ToU16 covers this cast too.
    return impl_->machine.Lexer.GetLineStyleTable(
        std::u16string_view(reinterpret_cast<const char16_t*>(line.data()), line.size()));
}

} // namespace TarvimoLib
