/*
 * Turns a built juce::PopupMenu into plain MenuRow values so tests can compare whole menus with
 * EXPECT_EQ and print them readably on failure. rowsOf walks the menu with MenuItemIterator and
 * recurses into each submenu, while item, header and separator build the expected rows to compare
 * against.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <ostream>
#include <vector>

namespace editortest
{

// One line of a built popup menu, as a table row: "text" with its id, or a
// section header, a separator or a submenu with its rows.
struct MenuRow
{
    // Fields are in aggregate-initialisation order; item, header, separator and rowsOf all rely on
    // this order.
    juce::String text;
    int id = 0;
    bool ticked = false;
    bool enabled = true;
    bool header = false;
    bool separator = false;
    std::vector<MenuRow> sub;

    bool operator== (const MenuRow& o) const
    {
        return text == o.text && id == o.id && ticked == o.ticked && enabled == o.enabled && header == o.header
               && separator == o.separator && sub == o.sub;
    }
};

inline std::ostream& operator<< (std::ostream& os, const MenuRow& row)
{
    // Prints only the flags that differ from a plain enabled item, and any submenu in brackets,
    // for gtest failure output.
    os << "{" << row.text << " #" << row.id << (row.ticked ? " ticked" : "") << (row.enabled ? "" : " disabled")
       << (row.header ? " header" : "") << (row.separator ? " separator" : "");

    if (! row.sub.empty())
    {
        os << " [";
        for (const auto& r : row.sub)
            os << r << " ";
        os << "]";
    }

    return os << "}";
}

inline MenuRow item (const juce::String& text, int id, bool ticked = false) { return { text, id, ticked }; }
// A header is enabled, with id 0.
inline MenuRow header (const juce::String& text) { return { text, 0, false, true, true }; }
inline MenuRow separator() { return { {}, 0, false, true, false, true }; }

inline std::vector<MenuRow> rowsOf (const juce::PopupMenu& menu)
{
    std::vector<MenuRow> rows;

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& i = it.getItem();
        MenuRow row { i.text, i.itemID, i.isTicked, i.isEnabled, i.isSectionHeader, i.isSeparator };

        if (i.subMenu != nullptr)
            row.sub = rowsOf (*i.subMenu);

        rows.push_back (row);
    }

    return rows;
}

} // namespace editortest
