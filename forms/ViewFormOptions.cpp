/*
 * Reads the settings into a ViewFormOptions and writes them back, one element per field under a
 * single root. ReadOptions resets its output to the defaults, fills a separate copy and hands that
 * over at the end, so a missing or unreadable file yields the defaults. EachColor holds the one
 * list of colour elements that both directions walk, which keeps their names in step. A value that
 * cannot be used turns the result into Damaged, but the other fields are still taken over.
 */
#include "forms/ViewFormOptions.h"

#include "forms/XmlRecords.h"

namespace TarvimoViewForm {

namespace {

const char* MachineChoiceName(ViewFormOptions::MachineChoice choice) {
    return choice == ViewFormOptions::MachineChoice::Custom ? "Custom" : "Default";
}

// The colours of the view options, read or written alike.
template <typename ViewOptions, typename Fields>
void EachColor(ViewOptions& view, Fields fields) {
    // These names are the file format: a colour saved under another name counts as absent on
    // reading and keeps its default.
    fields("BackColor", view.BackColor);
    fields("RapidColor", view.RapidColor);
    fields("FeedColor", view.FeedColor);
    fields("ArcColor", view.ArcColor);
    fields("SelectedColor", view.SelectedColor);
    fields("PlayedColor", view.PlayedColor);
    fields("ToolColor", view.ToolColor);
    fields("PartColor", view.PartColor);
}

} // namespace

Xml::LoadResult ReadOptions(const std::wstring& path, ViewFormOptions& options) {
    static const char* const roots[] = {"ViewFormOptions", nullptr};
    options = ViewFormOptions{};
    pugi::xml_document doc;
    const Xml::LoadResult result = Xml::LoadDocument(path, doc, roots);
    if (result != Xml::LoadResult::Loaded)
        return result;

    bool damaged = false;
    ViewFormOptions read;
    Xml::RecordReader r(doc.document_element(), damaged);
    r.Read("RefreshTime", read.View.RefreshTime);
    EachColor(read.View, [&](const char* name, Tarvimo::ncColor& color) { r.Read(name, color); });
    r.Read("SidePanelWidth", read.SidePanelWidth);
    r.Read("SidePanelVisible", read.SidePanelVisible);
    // The text must match exactly: "custom" leaves Default in place and marks damage. A missing
    // element also means Default, without damage.
    if (const pugi::xml_node choice = r.Child("Machine")) {
        const std::string_view text = choice.text().get();
        if (text == "Custom")
            read.Machine = ViewFormOptions::MachineChoice::Custom;
        else if (text != "Default")
            damaged = true;
    }
    r.Read("CustomMachineFile", read.CustomMachineFile);
    // A width that is too small gives way to the default, not to the minimum: 79 becomes 280,
    // while 80 stays.
    if (read.SidePanelWidth < ViewFormOptions::MinSidePanelWidth) {
        read.SidePanelWidth = ViewFormOptions{}.SidePanelWidth;
        damaged = true;
    }
    options = std::move(read);
    return damaged ? Xml::LoadResult::Damaged : Xml::LoadResult::Loaded;
}

bool WriteOptions(const std::wstring& path, const ViewFormOptions& options) {
    pugi::xml_document doc = Xml::NewDocument("ViewFormOptions");
    Xml::RecordWriter w(doc.document_element());
    w.Write("RefreshTime", options.View.RefreshTime);
    EachColor(options.View, [&](const char* name, const Tarvimo::ncColor& color) { w.Write(name, color); });
    w.Write("SidePanelWidth", options.SidePanelWidth);
    w.Write("SidePanelVisible", options.SidePanelVisible);
    w.WriteText("Machine", MachineChoiceName(options.Machine));
    w.Write("CustomMachineFile", options.CustomMachineFile);
    return Xml::SaveDocument(path, doc);
}

} // namespace TarvimoViewForm
