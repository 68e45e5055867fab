#pragma once

#include <QStringList>
#include <QStringView>

// The one table from icon names to code points of the icon fonts. Names are those of the Material Design
// icon font ("content-save"); a dot or an underscore reads as a hyphen, so "chevron.right" works too.
namespace IconCodes {

// Code point in the Material Design icon font, 0 for an unknown name.
char32_t codePoint(QStringView name);
// Code point of a brand mark in the Font Awesome font, 0 for an unknown name.
char32_t brandCodePoint(QStringView name);
// Every name of the icon table and of the brand table.
QStringList names();
QStringList brandNames();

} // namespace IconCodes
