// The result view of the media center connector: a picture list whose
// context menu offers "Mehr lesen..." (the file's address in the system
// browser) for a single selected picture. The address never carries the
// login.
#pragma once

#include "ETOnlineResultListView.h"

#include <QUrl>

class ETMediacenterImageListView : public ETOnlineResultListView
{
    Q_OBJECT

public:
    explicit ETMediacenterImageListView(QWidget* parent, int viewFlags = 10);

    // The address "Mehr lesen..." opens: the file of the one selected
    // picture on the store; empty otherwise.
    QUrl gotoAddress() const override;
};
