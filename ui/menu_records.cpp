/*
 * Keeps the open skinned-menu records in one function-local static list, made on first use, and
 * finds them by menu window or by 1-based position.
 */
#include "ui/menu_records.h"

namespace ui {

MenuRecordListType& MenuRecordList() {
    static MenuRecordListType list;
    return list;
}

void ClearMenuRecordList() { MenuRecordList().Clear(); }

HMENU FindMenuRecord(HWND window, int& index) {
    MenuRecordListType& list = MenuRecordList();
    // Positions run from 1 to Count(), the same numbering that MenuRecordAt takes.
    for (int i = 1; i <= list.Count(); ++i) {
        if (list[i]->window == window) {
            index = i;
            return list[i]->menu;
        }
    }
    index = -1;
    return nullptr;
}

MenuRecord* MenuRecordAt(int index) {
    MenuRecordListType& list = MenuRecordList();
    return list.IsValid(index) ? list[index].get() : nullptr;
}

}  // namespace ui
