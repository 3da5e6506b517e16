#pragma once

#include <QObject>

class QMessageBox;

// Makes Escape and the close box end a message box without any of its
// buttons, so that the asker can tell "not answered" from No: a yes/no
// question about unsaved work otherwise takes Escape for No and drops the
// work. Installed on the box, and a child of it.
class ETMessageBoxEscapeFilter : public QObject
{
    Q_OBJECT

public:
    explicit ETMessageBoxEscapeFilter(QMessageBox* box);

    // Whether the box was ended by Escape or its close box.
    bool escaped() const { return m_escaped; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMessageBox* m_box;
    bool m_escaped = false;
};
