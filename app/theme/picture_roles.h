#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The one table from the pictures' roles to the app's own SVG files. A role is the asset path the
// records and screens name ("assets/icons/ic_inek.png") or a bare name ("calving_normal"); both read
// as the file name without folder and extension.
namespace PictureRoles {

// The role's picture name ("ic_inek"), empty for a role without a picture.
QString nameOf(QStringView role);
// The resource file of a picture name (":/pictures/ic_inek.svg"), empty for an unknown name.
QString fileOf(QStringView name);
// Every picture name of the table.
QStringList names();

} // namespace PictureRoles
