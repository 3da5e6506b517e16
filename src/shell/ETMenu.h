#pragma once

#include <QFileInfo>
#include <QMenu>
#include <QPoint>

// A drop-down menu whose entries stand for files: each entry's data is an
// absolute file path, and choosing it reports the file. The menu can be shown
// shifted from where the toolkit would open it.
class ETMenu : public QMenu
{
    Q_OBJECT

public:
    explicit ETMenu(QWidget* parent = nullptr);
    ETMenu(const QString& title, QWidget* parent = nullptr);

    QPoint displayOffset() const { return m_displayOffset; }
    void setDisplayOffset(const QPoint& offset) { m_displayOffset = offset; }

signals:
    void fileInfoTriggered(QFileInfo theFileInfo);

public slots:
    // Reports the entry's file when it still exists.
    void someActionIsTriggered(QAction* theAction);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPoint m_displayOffset;
};
