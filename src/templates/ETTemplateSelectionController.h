#pragma once

#include <QObject>

// Base of the template choosers of the side panels. The page actions of a
// chooser put its current template on one page, both visible pages or all
// pages; until the choosers are built those commands do nothing.
class ETTemplateSelectionController : public QObject
{
    Q_OBJECT

public:
    explicit ETTemplateSelectionController(QObject* parent = nullptr);
    ~ETTemplateSelectionController() override;

public slots:
    virtual void setTemplateOnLeftPage();
    virtual void setTemplateOnRightPage();
    virtual void setTemplateOnTopPage();
    virtual void setTemplateOnBottomPage();
    virtual void setTemplateOnBothPages();
    virtual void setTemplateOnAllPages();
};
