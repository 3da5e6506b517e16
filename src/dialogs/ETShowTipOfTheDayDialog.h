#pragma once

#include <QDialog>
#include <QList>
#include <QMap>
#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;

// The tip of the day: general tips first and in order, then tips of
// randomly chosen product categories that the edition sells, and once every
// tip has been shown the cycle starts again. The counters reach the
// settings store only through "Beenden", so that the next start continues
// with the next tip; closing the window otherwise stores nothing.
class ETShowTipOfTheDayDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ETShowTipOfTheDayDialog(QWidget* parent = nullptr);
    ~ETShowTipOfTheDayDialog() override;

    // False when the user asked not to see the tips at the next start.
    bool showAgain() const;

    // The tip shown now (without the heading) and the whole text shown.
    QString currentTip() const { return m_currentTip; }
    QString tipText() const;
    QCheckBox* doNotShowBox() const { return m_doNotShow; }
    QPushButton* nextTipButton() const { return m_nextTipButton; }
    QPushButton* finishButton() const { return m_finishButton; }

    // Seeds the one generator that draws the categories (seeded from the
    // time at its first use otherwise).
    static void seedRandomGenerator(quint32 seed);

public slots:
    void showNextTipButtonClicked();
    void finishButtonClicked();

private:
    void fillTips();
    void loadCounters();
    void saveCounters();
    // The table from which the next tip is to be taken and, in index, its
    // position there; advances the counters.
    const QMap<int, QString>& nextTipList(int& index);
    // The next tip with its heading, as rich text.
    QString nextTipText();
    // The settings key of a category's counter.
    static QString counterKey(int category);

    QLabel* m_tipLabel = nullptr;
    QCheckBox* m_doNotShow = nullptr;
    QMap<int, QString> m_generalTips;
    QMap<int, QMap<int, QString>> m_categoryTips;
    int m_nextGeneralTip = 0;
    QMap<int, int> m_nextCategoryTips;
    QList<int> m_excludedCategories;
    QString m_currentTip;
    QPushButton* m_nextTipButton = nullptr;
    QPushButton* m_finishButton = nullptr;
};
