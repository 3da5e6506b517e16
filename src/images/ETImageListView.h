#pragma once

#include <QListView>

// A list view of pictures. It reports when the user works in it, so that the
// picture source knows the current view, and opens a picture on a double
// click.
class ETImageListView : public QListView
{
    Q_OBJECT

public:
    explicit ETImageListView(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    // The picture opened last by a double click; invalid when none.
    QModelIndex lastOpened() const { return m_lastOpened; }

signals:
    void listViewActivated(ETImageListView* view);

public slots:
    void indexDoubleClicked(const QModelIndex& index);
    // The photo show of the view's pictures from the current one.
    void startBestShow();

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    QModelIndex m_lastOpened;
};
