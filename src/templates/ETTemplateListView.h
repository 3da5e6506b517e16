#pragma once

#include <QListView>

// An icon view of templates; its icons follow the size of the view.
class ETTemplateListView : public QListView
{
    Q_OBJECT

public:
    explicit ETTemplateListView(QWidget* parent = nullptr);

public slots:
    // Fits the icon size to the view's width (after the model changed).
    void resizeIcons();
};
