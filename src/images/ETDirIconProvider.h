// The icon provider of the folder model. The file system model asks it for
// an icon and a type text of every entry it gathers, on its worker thread;
// the default provider looks each file up in the MIME database and the icon
// theme, which made gathering "/" at start cost more than the rest of the
// start together. This one answers at once: no per-entry icon (the model
// gives folders their icon itself) and the plain kind as type.
#pragma once

#include <QAbstractFileIconProvider>

class ETDirIconProvider : public QAbstractFileIconProvider
{
public:
    QIcon icon(IconType type) const override;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;
};
