// The official archive names, from the export of Corvel.dll. The library is
// loaded by file name on the first call (the program's folder first, then the
// standard search) and stays loaded until the program ends.
#pragma once

#include "app/name_list.h"
#include "runtime/ansi_text.h"
#include "runtime/foreign_function.h"

namespace skelvane {

using rt::AnsiText;

inline constexpr char kListLibrary[] = "Corvel.dll";
inline constexpr char kListExport[] = "核对I2文件列表";

// Message of the fatal error for a missing library or export.
AnsiText MissingExportMessage(const AnsiText& library, const AnsiText& exportName);

// Calls a no-argument export that returns a text; a missing library or export
// is a fatal error with MissingExportMessage. Null stays null.
const char* CallTextExport(rt::ForeignFunction& function, const AnsiText& library, const AnsiText& exportName);

// A copy of the CR LF separated official list that Corvel owns.
AnsiText OfficialNpkListText();

// Empties `lookup` and appends every official name in the list's order.
void LoadOfficialNameLookup(NameList& lookup);

}  // namespace skelvane
