#pragma once

#include <QWidget>

class QFrame;
class QLabel;

// Two framed panels side by side that explain filling a photo book or a
// calendar with the assistant (left) or by hand (right).
class ETBrindelAssistantDialog : public QWidget
{
    Q_OBJECT

public:
    // Kind 1 photo book, 2 calendar; any other kind leaves both panels empty.
    ETBrindelAssistantDialog(QWidget* parent, int productKind);

    QLabel* labelLeft() const { return m_labelLeft; }
    QLabel* labelRight() const { return m_labelRight; }
    QFrame* frameLeft() const { return m_frameLeft; }
    QFrame* frameRight() const { return m_frameRight; }

    // The rich texts of a kind: (automatic, manual).
    static QPair<QString, QString> texts(int productKind);

private:
    void setupUi();
    void retranslateUi();

    QFrame* m_frameLeft = nullptr;
    QFrame* m_frameRight = nullptr;
    QLabel* m_labelLeft = nullptr;
    QLabel* m_labelRight = nullptr;
};
