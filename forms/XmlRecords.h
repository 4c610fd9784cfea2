#pragma once

// The XML form of the core records, as an object serializer writes them: an
// element per field named after the field, colours as XmlColor (attributes
// Web "#RRGGBB" and Alpha, the latter only when not opaque), numbers in the
// invariant culture, booleans "true"/"false", enums by name.
//
// Reading never fails as a whole: an absent element keeps the field's value,
// an element that cannot be read keeps it too and marks the read damaged.

#include "core/ncColor.h"
#include "core/ncCoord.h"
#include "core/ncMachine.h"
#include "core/ncTool.h"

#include <pugixml.hpp>

#include <string>
#include <vector>

namespace TarvimoViewForm::Xml {

// Reads the fields of one element.
class RecordReader {
public:
    RecordReader(pugi::xml_node node, bool& damaged) : node_(node), damaged_(damaged) {}

    pugi::xml_node Child(const char* name) const { return node_.child(name); }
    void MarkDamaged() { damaged_ = true; }

    void Read(const char* name, int& value);
    void Read(const char* name, double& value);
    void Read(const char* name, bool& value);
    void Read(const char* name, std::wstring& value);
    void Read(const char* name, std::u16string& value);
    void Read(const char* name, Tarvimo::ncColor& value);
    void Read(const char* name, Tarvimo::ncCoord& value);
    void Read(const char* name, std::vector<double>& values); // <double> items

private:
    pugi::xml_node node_;
    bool& damaged_;
};

// Writes the fields of one element.
class RecordWriter {
public:
    explicit RecordWriter(pugi::xml_node node) : node_(node) {}

    pugi::xml_node AddChild(const char* name) { return node_.append_child(name); }

    void Write(const char* name, int value);
    void Write(const char* name, double value);
    void Write(const char* name, bool value);
    void Write(const char* name, const std::wstring& value);
    void Write(const char* name, const std::u16string& value);
    void Write(const char* name, const Tarvimo::ncColor& value);
    void Write(const char* name, const Tarvimo::ncCoord& value);
    void Write(const char* name, const std::vector<double>& values);
    void WriteText(const char* name, const char* text);

private:
    pugi::xml_node node_;
};

// XmlColor: "#RRGGBB" (case-insensitive on reading) and Alpha 0..255.
void WriteColor(pugi::xml_node element, const Tarvimo::ncColor& color);
bool ReadColor(pugi::xml_node element, Tarvimo::ncColor& color);

void WriteTool(pugi::xml_node element, const Tarvimo::ncTool& tool);
void ReadTool(pugi::xml_node element, Tarvimo::ncTool& tool, bool& damaged);
void WriteMachine(pugi::xml_node element, const Tarvimo::ncMachine& machine);
void ReadMachine(pugi::xml_node element, Tarvimo::ncMachine& machine, bool& damaged);

const char* ToolTypeName(Tarvimo::ncTool::ToolType type);
const char* ToolAxisName(Tarvimo::ncTool::ToolAxis axis);

// --- whole documents ---

enum class LoadResult { Missing, Loaded, Damaged };

// Missing: no file. Damaged: unreadable, not XML, or no root of that name
// (the document is then empty), or some field could not be read.
LoadResult LoadDocument(const std::wstring& path, pugi::xml_document& doc, const char* const* rootNames);
// An XML declaration (UTF-8) and an empty root element.
pugi::xml_document NewDocument(const char* root);
std::string DocumentText(const pugi::xml_document& doc);
bool SaveDocument(const std::wstring& path, const pugi::xml_document& doc);

// The tool database: root "ArrayOfNcTool" (also read: "ToolDB"), one
// element "ncTool" per tool. Missing or unreadable: an empty list.
LoadResult LoadToolDB(const std::wstring& path, std::vector<Tarvimo::ncTool>& tools);
bool SaveToolDB(const std::wstring& path, const std::vector<Tarvimo::ncTool>& tools);

// A machine file: root "ncMachine". Fields absent from the file keep the
// values of the default machine; missing or unreadable: the default machine.
LoadResult LoadMachine(const std::wstring& path, Tarvimo::ncMachine& machine);
bool SaveMachine(const std::wstring& path, const Tarvimo::ncMachine& machine);

} // namespace TarvimoViewForm::Xml
