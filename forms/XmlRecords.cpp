/*
 * Turns tools, machines and single fields into XML elements and back, a child element for each
 * field. Loading goes through LoadDocument, which checks the root, and then through RecordReaders,
 * which share one damaged flag with the readers nested in them. A missing element leaves its field
 * as it was; one that cannot be parsed sets the flag and reading goes on, so Damaged may come with
 * usable data. Saving builds a tree on NewDocument and hands its text to SaveDocument. Both
 * directions must use the same element names, since a name that differs is simply taken as
 * missing.
 */
#include "forms/XmlRecords.h"

#include "forms/InvariantNumber.h"
#include "forms/SettingsFile.h"
#include "forms/TextCodec.h"

#include <cstring>
#include <new>
#include <iterator>

namespace TarvimoViewForm::Xml {

using Tarvimo::ncColor;
using Tarvimo::ncCoord;
using Tarvimo::ncLexerEntry;
using Tarvimo::ncMachine;
using Tarvimo::ncTool;

namespace {

// CR is kept (no end-of-line normalisation) and a text of blanks alone stays.
constexpr unsigned ParseOptions = (pugi::parse_default & ~pugi::parse_eol) | pugi::parse_ws_pcdata_single;

// Copies unit by unit, which is right because wchar_t has 16 bits on Windows; a surrogate pair
// passes as its two units.
std::u16string ToU16(const std::wstring& text) {
    return std::u16string(text.begin(), text.end());
}
std::wstring FromU16(const std::u16string& text) {
    return std::wstring(text.begin(), text.end());
}

// The position in the table is the enumerator's value, here and for the axes. Names must keep the
// order of the enum, and a changed order would also alter the meaning of files that hold numbers.
const char* const ToolTypeNames[] = {"NULL", "CYLINDRICAL", "BALL", "BULL", "TAPPER", "TAPPER_BALL", "DRILL", "STL"};
const char* const ToolAxisNames[] = {"X", "Y", "Z", "InvX", "InvY", "InvZ"};

// An enum by name, or by its number.
template <typename E, size_t N>
void ReadEnum(RecordReader& reader, const char* name, E& value, const char* const (&names)[N]) {
    const pugi::xml_node child = reader.Child(name);
    if (!child)
        return;
    const char* text = child.text().get();
    // For the tool type, "BALL" is found at index 2, and the text "2" gives the same value below.
    // "8" lies outside the eight names, so it marks damage and the value stays.
    for (size_t i = 0; i < N; ++i) {
        if (std::strcmp(text, names[i]) == 0) {
            value = static_cast<E>(i);
            return;
        }
    }
    int number = -1;
    if (ParseInteger(text, number) && number >= 0 && static_cast<size_t>(number) < N)
        value = static_cast<E>(number);
    else
        reader.MarkDamaged();
}

// Takes both cases, although WriteColor writes capitals only; -1 stands for any other character.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

// --- reader ---

void RecordReader::Read(const char* name, int& value) {
    if (const pugi::xml_node child = Child(name); child && !ParseInteger(child.text().get(), value))
        MarkDamaged();
}

void RecordReader::Read(const char* name, double& value) {
    if (const pugi::xml_node child = Child(name); child && !ParseNumber(child.text().get(), value))
        MarkDamaged();
}

void RecordReader::Read(const char* name, bool& value) {
    const pugi::xml_node child = Child(name);
    if (!child)
        return;
    // Exactly these four spellings count; "True" marks damage and keeps the old value.
    const std::string_view text = child.text().get();
    if (text == "true" || text == "1")
        value = true;
    else if (text == "false" || text == "0")
        value = false;
    else
        MarkDamaged();
}

void RecordReader::Read(const char* name, std::wstring& value) {
    // An empty element gives an empty string, while a missing one keeps the old value. No text
    // counts as damage here.
    if (const pugi::xml_node child = Child(name))
        value = FromUtf8(child.text().get());
}

void RecordReader::Read(const char* name, std::u16string& value) {
    if (const pugi::xml_node child = Child(name))
        value = ToU16(FromUtf8(child.text().get()));
}

void RecordReader::Read(const char* name, ncColor& value) {
    if (const pugi::xml_node child = Child(name); child && !ReadColor(child, value))
        MarkDamaged();
}

void RecordReader::Read(const char* name, ncCoord& value) {
    if (const pugi::xml_node child = Child(name)) {
        // The nested reader gets the same flag, so a bad axis marks the whole record, while the
        // other axes are still read.
        RecordReader coord(child, damaged_);
        coord.Read("X", value.X);
        coord.Read("Y", value.Y);
        coord.Read("Z", value.Z);
    }
}

void RecordReader::Read(const char* name, std::vector<double>& values) {
    const pugi::xml_node child = Child(name);
    if (!child)
        return;
    // All or nothing: the items are gathered aside, and one bad number among them keeps the entire
    // old list. An element without items does replace it, by an empty list. Children with another
    // name are passed over.
    std::vector<double> read;
    for (const pugi::xml_node item : child.children("double")) {
        double number = 0.0;
        if (!ParseNumber(item.text().get(), number)) {
            MarkDamaged();
            return;
        }
        read.push_back(number);
    }
    values = std::move(read);
}

// --- writer ---

void RecordWriter::WriteText(const char* name, const char* text) {
    // The text is given raw; pugixml escapes characters such as & and < when the document is
    // saved.
    AddChild(name).text().set(text);
}

void RecordWriter::Write(const char* name, int value) {
    WriteText(name, std::to_string(value).c_str());
}
void RecordWriter::Write(const char* name, double value) {
    // std::to_string would not do for a double: it writes six decimals and follows the C locale.
    WriteText(name, FormatNumber(value).c_str());
}
void RecordWriter::Write(const char* name, bool value) {
    WriteText(name, value ? "true" : "false");
}
void RecordWriter::Write(const char* name, const std::wstring& value) {
    WriteText(name, ToUtf8(value).c_str());
}
void RecordWriter::Write(const char* name, const std::u16string& value) {
    Write(name, FromU16(value));
}
void RecordWriter::Write(const char* name, const ncColor& value) {
    // A colour lives in the attributes of its element, not in its text.
    WriteColor(AddChild(name), value);
}

void RecordWriter::Write(const char* name, const ncCoord& value) {
    RecordWriter coord(AddChild(name));
    coord.Write("X", value.X);
    coord.Write("Y", value.Y);
    coord.Write("Z", value.Z);
}

void RecordWriter::Write(const char* name, const std::vector<double>& values) {
    // Each number becomes a "double" child, the name that the reader looks for. An empty list
    // still writes its element, so it is read back as empty and not as missing.
    RecordWriter list(AddChild(name));
    for (const double value : values)
        list.Write("double", value);
}

// --- colours ---

void WriteColor(pugi::xml_node element, const ncColor& color) {
    static const char digits[] = "0123456789ABCDEF";
    const char web[] = {'#',
                        digits[color.R >> 4],
                        digits[color.R & 15],
                        digits[color.G >> 4],
                        digits[color.G & 15],
                        digits[color.B >> 4],
                        digits[color.B & 15],
                        '\0'};
    element.append_attribute("Web").set_value(web);
    if (color.A != 255)
        element.append_attribute("Alpha").set_value(static_cast<int>(color.A));
}

// Changes the colour only when every part is valid; a failure leaves it untouched and the caller
// marks the damage.
bool ReadColor(pugi::xml_node element, ncColor& color) {
    const std::string_view web = element.attribute("Web").value();
    if (web.size() != 7 || web[0] != '#')
        return false;
    int channel[3];
    for (int i = 0; i < 3; ++i) {
        // Channel i has its digits at 1 + 2i and 2 + 2i: in "#FF8000" green takes positions 3 and
        // 4, '8' and '0', which give 8 * 16 + 0 = 128.
        const int hi = HexDigit(web[1 + 2 * i]), lo = HexDigit(web[2 + 2 * i]);
        if (hi < 0 || lo < 0)
            return false;
        channel[i] = hi * 16 + lo;
    }
    int alpha = 255;
    // An Alpha that is present but not a number from 0 to 255 rejects the whole colour, not just
    // its alpha.
    if (const pugi::xml_attribute a = element.attribute("Alpha");
        a && (!ParseInteger(a.value(), alpha) || alpha < 0 || alpha > 255))
        return false;
    color = ncColor::FromRgb(static_cast<std::uint8_t>(channel[0]), static_cast<std::uint8_t>(channel[1]),
                             static_cast<std::uint8_t>(channel[2]), static_cast<std::uint8_t>(alpha));
    return true;
}

// --- tools ---

const char* ToolTypeName(ncTool::ToolType type) {
    // As an unsigned number a negative value becomes huge, so the one comparison covers both ends
    // of the table. ToolAxisName does the same, with "Z" for values outside.
    const auto i = static_cast<size_t>(type);
    return i < std::size(ToolTypeNames) ? ToolTypeNames[i] : "NULL";
}

const char* ToolAxisName(ncTool::ToolAxis axis) {
    const auto i = static_cast<size_t>(axis);
    return i < std::size(ToolAxisNames) ? ToolAxisNames[i] : "Z";
}

// Type and axis are written by name, so a file stays readable if the numbers change. The reader
// finds elements by name, whatever their order.
void WriteTool(pugi::xml_node element, const ncTool& tool) {
    RecordWriter w(element);
    w.Write("Nb", tool.Nb);
    w.Write("Name", tool.Name);
    w.WriteText("Type", ToolTypeName(tool.Type));
    w.WriteText("Axis", ToolAxisName(tool.Axis));
    w.Write("MountAngle", tool.MountAngle);
    w.Write("StlFileName", tool.StlFileName);
    w.Write("Parameters", tool.Parameters);
    w.Write("HeightComp", tool.HeightComp);
    w.Write("RadiusComp", tool.RadiusComp);
    w.Write("Color", tool.Color);
}

// Fills in a tool that the caller has made: fields without an element keep what it held. The flag
// is only ever raised here, so one flag can serve a whole list of tools.
void ReadTool(pugi::xml_node element, ncTool& tool, bool& damaged) {
    RecordReader r(element, damaged);
    r.Read("Nb", tool.Nb);
    r.Read("Name", tool.Name);
    ReadEnum(r, "Type", tool.Type, ToolTypeNames);
    ReadEnum(r, "Axis", tool.Axis, ToolAxisNames);
    r.Read("MountAngle", tool.MountAngle);
    r.Read("StlFileName", tool.StlFileName);
    r.Read("Parameters", tool.Parameters);
    r.Read("HeightComp", tool.HeightComp);
    r.Read("RadiusComp", tool.RadiusComp);
    r.Read("Color", tool.Color);
}

// --- machines ---

void WriteMachine(pugi::xml_node element, const ncMachine& machine) {
    RecordWriter w(element);
    w.Write("Name", machine.Name);

    // Definition and Lexer are elements of their own, each with a writer on its node; ReadMachine
    // descends through the same levels.
    RecordWriter def(w.AddChild("Definition"));
    def.Write("HomePosXYZ", machine.Definition.HomePosXYZ);
    def.Write("HomePosABC", machine.Definition.HomePosABC);
    def.Write("DefaultRapidSpeed", machine.Definition.DefaultRapidSpeed);
    def.Write("DefaultFeedRate", machine.Definition.DefaultFeedRate);

    RecordWriter lexer(w.AddChild("Lexer"));
    lexer.Write("ForceLineEntry", machine.Lexer.ForceLineEntry);
    RecordWriter entries(lexer.AddChild("LexerEntries"));
    for (const ncLexerEntry& entry : machine.Lexer.LexerEntries) {
        RecordWriter e(entries.AddChild("ncLexerEntry"));
        e.Write("CmdName", entry.CmdName);
        e.Write("Pattern", entry.Pattern);
        e.Write("KeepIfFound", entry.KeepIfFound);
        e.Write("Color", entry.Color);
    }
}

// Reads over the machine it is given, which LoadMachine has set to the default, so an absent
// Definition or Lexer leaves the default part in place.
void ReadMachine(pugi::xml_node element, ncMachine& machine, bool& damaged) {
    RecordReader r(element, damaged);
    r.Read("Name", machine.Name);

    if (const pugi::xml_node node = r.Child("Definition")) {
        RecordReader def(node, damaged);
        def.Read("HomePosXYZ", machine.Definition.HomePosXYZ);
        def.Read("HomePosABC", machine.Definition.HomePosABC);
        def.Read("DefaultRapidSpeed", machine.Definition.DefaultRapidSpeed);
        def.Read("DefaultFeedRate", machine.Definition.DefaultFeedRate);
    }

    if (const pugi::xml_node node = r.Child("Lexer")) {
        RecordReader lexer(node, damaged);
        lexer.Read("ForceLineEntry", machine.Lexer.ForceLineEntry);
        if (const pugi::xml_node list = lexer.Child("LexerEntries")) {
            // A LexerEntries element replaces the whole list, even when it has no entries; without
            // the element the present list stays. An entry with a bad field is still added, with
            // the rest of its fields.
            std::vector<ncLexerEntry> entries;
            for (const pugi::xml_node item : list.children("ncLexerEntry")) {
                ncLexerEntry entry;
                RecordReader e(item, damaged);
                e.Read("CmdName", entry.CmdName);
                e.Read("Pattern", entry.Pattern);
                e.Read("KeepIfFound", entry.KeepIfFound);
                e.Read("Color", entry.Color);
                entries.push_back(std::move(entry));
            }
            machine.Lexer.LexerEntries = std::move(entries);
            // Belongs to every replacement of the entries and has to come after it.
            machine.Lexer.Invalidate();
        }
    }
}

// --- documents ---

LoadResult LoadDocument(const std::wstring& path, pugi::xml_document& doc, const char* const* rootNames) {
    // The document holds content only when the result is Loaded; each other way out leaves it
    // empty. rootNames must end with a null pointer, which stops the search below.
    doc.reset();
    if (!FileExists(path))
        return LoadResult::Missing;
    try {
        std::string bytes;
        // load_buffer makes its own copy of the bytes, so the document may outlive this block. The
        // encoding is detected from the data, which covers the byte order mark that DocumentText
        // writes.
        if (!ReadFileBytes(path, bytes) ||
            !doc.load_buffer(bytes.data(), bytes.size(), ParseOptions, pugi::encoding_auto)) {
            doc.reset();
            return LoadResult::Damaged;
        }
    } catch (const std::bad_alloc&) { // a file far too large to be ours
        doc.reset();
        return LoadResult::Damaged;
    }
    // A document without a root element has an empty name here, matches no entry and ends as
    // Damaged.
    const char* root = doc.document_element().name();
    for (const char* const* name = rootNames; *name; ++name) {
        if (std::strcmp(root, *name) == 0)
            return LoadResult::Loaded;
    }
    doc.reset();
    return LoadResult::Damaged;
}

// pugixml delivers the output in pieces, which the writer appends one after the other.
std::string DocumentText(const pugi::xml_document& doc) {
    struct StringWriter : pugi::xml_writer {
        std::string text;
        void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
    } writer;
    doc.save(writer, "  ", pugi::format_default | pugi::format_write_bom, pugi::encoding_utf8);
    // The text is a member of a local object, which a plain return would copy; hence the move.
    return std::move(writer.text);
}

bool SaveDocument(const std::wstring& path, const pugi::xml_document& doc) {
    // The whole text exists before the file is touched, so a failure while building it comes
    // before any writing.
    return WriteFileReplacing(path, DocumentText(doc));
}

// The declaration must be the first node. document_element() passes over it, so callers get the
// root directly. The encoding named here has to agree with the one used in DocumentText.
pugi::xml_document NewDocument(const char* root) {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
    doc.append_child(root);
    return doc;
}

// Reads two root names, while SaveToolDB writes only the first. The list is emptied at once:
// Damaged can mean no tools, when the file was unreadable, or all the tools with some fields left
// at their defaults. Tools with equal numbers are all kept.
LoadResult LoadToolDB(const std::wstring& path, std::vector<ncTool>& tools) {
    static const char* const roots[] = {"ArrayOfNcTool", "ToolDB", nullptr};
    tools.clear();
    pugi::xml_document doc;
    LoadResult result = LoadDocument(path, doc, roots);
    if (result != LoadResult::Loaded)
        return result;
    bool damaged = false;
    for (const pugi::xml_node item : doc.document_element().children("ncTool")) {
        ncTool tool;
        ReadTool(item, tool, damaged);
        tools.push_back(std::move(tool));
    }
    return damaged ? LoadResult::Damaged : LoadResult::Loaded;
}

bool SaveToolDB(const std::wstring& path, const std::vector<ncTool>& tools) {
    pugi::xml_document doc = NewDocument("ArrayOfNcTool");
    pugi::xml_node root = doc.document_element();
    // No tools leave just the root, which LoadToolDB reads as Loaded with an empty list.
    for (const ncTool& tool : tools)
        WriteTool(root.append_child("ncTool"), tool);
    return SaveDocument(path, doc);
}

LoadResult LoadMachine(const std::wstring& path, ncMachine& machine) {
    static const char* const roots[] = {"ncMachine", nullptr};
    // Set before the file is opened, so the caller has a complete machine whatever the result, and
    // elements missing from the file keep default values.
    machine = ncMachine::Default();
    pugi::xml_document doc;
    LoadResult result = LoadDocument(path, doc, roots);
    if (result != LoadResult::Loaded)
        return result;
    bool damaged = false;
    ReadMachine(doc.document_element(), machine, damaged);
    return damaged ? LoadResult::Damaged : LoadResult::Loaded;
}

bool SaveMachine(const std::wstring& path, const ncMachine& machine) {
    pugi::xml_document doc = NewDocument("ncMachine");
    WriteMachine(doc.document_element(), machine);
    return SaveDocument(path, doc);
}

} // namespace TarvimoViewForm::Xml
