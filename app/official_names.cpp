/*
 * Fetches the official name list from a library export, copies it, and splits it at CR LF into a
 * NameList in list order.
 */
#include "app/official_names.h"

#include "runtime/fatal.h"

namespace skelvane {

AnsiText MissingExportMessage(const AnsiText& library, const AnsiText& exportName) {
    return "无法找到指定DLL库文件“" + library + "”中的输出命令“" + exportName + "”";
}

const char* CallTextExport(rt::ForeignFunction& function, const AnsiText& library, const AnsiText& exportName) {
    // TryAddress gives null when the library or export cannot be found, and that case goes to
    // FatalError.
    FARPROC address = function.TryAddress();
    if (!address) rt::FatalError(MissingExportMessage(library, exportName));
    using TextExport = const char* (*)();
    return reinterpret_cast<TextExport>(reinterpret_cast<void*>(address))();
}

AnsiText OfficialNpkListText() {
    // Static, so the export is bound once and reused on every later call.
    static rt::ForeignFunction listExport(kListLibrary, kListExport);
    // The text belongs to the library: copy it at once, never free it.
    const char* text = CallTextExport(listExport, kListLibrary, kListExport);
    return text ? AnsiText(text) : AnsiText();
}

void LoadOfficialNameLookup(NameList& lookup) {
    const AnsiText list = OfficialNpkListText();
    // Clear comes after the fetch, so the lookup is emptied only once the list text is in hand.
    lookup.Clear();
    for (AnsiText& name : rt::SplitText(list, "\r\n")) lookup.Append(std::move(name));
}

}  // namespace skelvane
