// A drop target of the calendar layout tab that shows the month layout chosen
// for the upper or the lower page, scaled to its fixed size, and tells the tab
// of every new choice.
#pragma once

#include <QLabel>
#include <QSize>

class ETTemplate;

class ETAutoBookDialogTemplateLabel : public QLabel
{
    Q_OBJECT

public:
    // templateChanged() is connected to the tab's signal named by signal
    // (as SIGNAL() writes it).
    ETAutoBookDialogTemplateLabel(QWidget* tab, const QSize& size, const char* signal);

    ETTemplate* currentTemplate() const { return m_template; }
    // Shows the layout and tells of it; nothing for a null one.
    void setTemplate(ETTemplate* t);

signals:
    void templateChanged(ETTemplate* t);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    ETTemplate* m_template = nullptr;
    QSize m_size;
};
