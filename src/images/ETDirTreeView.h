// The tree of the folder tree widget (ETDirView): a plain tree view that
// tells when the keyboard made another folder current (arrow keys, page
// keys, Home and End, typing a folder's first letters), so that the
// folder the user walks to with the keys shows like one clicked. Changes
// of the current row the program makes itself (a folder set from outside,
// rows read or removed by the folder model) are not the user's choice and
// are not told.
#pragma once

#include <QTreeView>

class ETDirTreeView : public QTreeView
{
    Q_OBJECT

public:
    explicit ETDirTreeView(QWidget* parent = nullptr);

signals:
    // The key press made this folder the current one.
    void currentMovedByKey(const QModelIndex& index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
