#pragma once

// The skin table of the product's image buttons: per class, what it is bound
// to, the six image names of each of its variants (on, off, on-hover,
// off-hover, on-pressed, off-pressed; an empty name falls back as the image
// display does), and how its toggle is laid out. Every image button of the
// product is one generic class over a row of this table, so a look is changed
// here and nowhere else, and the table is what the lint and the gallery walk.
//
// Variants are chosen once, when a button is built: the tablet variant of a
// class wins over its skin variants; a class without a variant of a kind
// uses its general row.

#include <array>
#include <string_view>
#include <vector>

namespace TQ::GUI::Plugins::Tambrix::ButtonSkins
{
enum class Binding
{
    click,     // a callback: the value stays off, only entries 1, 3, 5 show
    parameter, // a bool parameter given by the owner
    ownFlag,   // a flag the button owns, starting off
    none       // a picture: a click does nothing
};

enum class Form
{
    all,
    light,
    dark,
    desktop,
    tablet,
    desktopLight,
    desktopDark
};

using Names = std::array<const char*, 6>;

struct Row
{
    Form form;
    Names names;
};

// A rectangle relative to the button's own bounds.
struct Box
{
    float x = 0.0f, y = 0.0f, width = 1.0f, height = 1.0f;
};

struct Skin
{
    const char* className;
    Binding binding;
    const char* layout; // how the toggle sits in the button ("fill", or a layout entry)
    std::vector<Row> rows;
    // Where the pictures sit when they do not cover the toggle (a box of the
    // button's bounds; by default they lie over the toggle).
    const Box* imageBox = nullptr;
    // A scheme colour filling the button under its picture ("" for none).
    const char* frame = "";
};

// Every image button class of the product, in the order of the table.
const std::vector<Skin>& getAll();

// The row of the class (null when the table has no such class).
const Skin* find(std::string_view className);

// Whether a row of that form applies in the skin and layout.
bool matches(Form form, bool dark, bool tablet);

// The names the class shows in that skin and layout.
const Names& select(const Skin& skin, bool dark, bool tablet);

// Entries 0 … 5.
enum Entry
{
    onNormal,
    offNormal,
    onHover,
    offHover,
    onPressed,
    offPressed
};
} // namespace TQ::GUI::Plugins::Tambrix::ButtonSkins
