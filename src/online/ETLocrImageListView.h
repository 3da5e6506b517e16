// The result view of a locr search: a picture list whose context menu offers
// "Mehr lesen..." (the photo's page at the service in the system browser)
// for a single selected picture.
#pragma once

#include "ETOnlineResultListView.h"

#include <QUrl>

class ETLocrImageListView : public ETOnlineResultListView
{
    Q_OBJECT

public:
    explicit ETLocrImageListView(QWidget* parent, int viewFlags = 10);

    // The page "Mehr lesen..." opens: the photo_url of the one selected
    // picture when it is an http or https address; empty otherwise.
    QUrl gotoAddress() const override;
};
