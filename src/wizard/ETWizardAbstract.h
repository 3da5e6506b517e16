#pragma once

#include <QDialog>
#include <QHash>
#include <QString>

class QPushButton;
class QStackedWidget;
class QWidget;

// The frame of a step-by-step dialog: a header with the program logo, a
// stack of pages and the button row ("Abbrechen", "< Zurück", "Weiter >",
// the finish button). Every page has its own enabling of next, back and
// finish; the buttons follow the current page and the pages that may come
// next or before (appropriate(), which subclasses ask their screens).
class ETWizardAbstract : public QDialog
{
    Q_OBJECT

public:
    // Bit of the options word: the back and next buttons exist.
    static constexpr int BackNextButtons = 1;
    // Height of the header in pixels.
    static constexpr int HeaderHeight = 80;

    ETWizardAbstract(QWidget* parent, const QString& headerImage, const QString& finishText, int options);
    ~ETWizardAbstract() override;

    // Raises the page and updates the buttons; a shown window grows when the
    // page needs more height than it has.
    virtual void showPage(QWidget* page);
    // Takes the page out of the stack (the caller owns it again).
    virtual void removePage(QWidget* page);
    virtual bool isLastPage() const;
    virtual bool appropriate(QWidget* page) const;

    // Adds the page at the end of the stack, which becomes its parent.
    void addPage(QWidget* page);
    QWidget* currentPage() const;
    int currentIndex() const;
    int pageCount() const;
    QWidget* page(int index) const;

    bool isNextEnabled(QWidget* page) const { return m_nextEnabled.value(page, true); }
    bool isBackEnabled(QWidget* page) const { return m_backEnabled.value(page, true); }
    bool isFinishEnabled(QWidget* page) const { return m_finishEnabled.value(page, false); }

    // The buttons (next and back null without their option bit).
    QPushButton* nextButton() const { return m_next; }
    QPushButton* backButton() const { return m_back; }
    QPushButton* finishButton() const { return m_finish; }
    QPushButton* cancelButton() const { return m_cancel; }
    QWidget* header() const { return m_header; }
    QStackedWidget* pageStack() const { return m_stack; }

public slots:
    virtual void back();
    virtual void next();
    virtual void setBackEnabled(QWidget* page, bool enabled);
    virtual void setFinishEnabled(QWidget* page, bool enabled);
    virtual void setNextEnabled(QWidget* page, bool enabled);
    void checkWindowControls();
    virtual void cancelPressed();
    virtual void okPressed();

signals:
    void applyButtonPressed();

protected:
    void showEvent(QShowEvent* event) override;

    // The index of the next (previous) appropriate page after (before) the
    // current one; outside the stack when there is none.
    int nextAppropriateIndex() const;
    int previousAppropriateIndex() const;

private:
    QWidget* buildHeader(const QString& headerImage);
    // Wrapped texts make a page's height depend on its width, which the
    // window's minimum size does not follow: a text set when the page is
    // shown would be cut. The window grows (never shrinks) to the height the
    // page needs at its width, within the screen.
    void growToFit(QWidget* page);

    QStackedWidget* m_stack = nullptr;
    QWidget* m_header = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_finish = nullptr;
    QPushButton* m_cancel = nullptr;
    QHash<QWidget*, bool> m_nextEnabled;
    QHash<QWidget*, bool> m_backEnabled;
    QHash<QWidget*, bool> m_finishEnabled;
    int m_options = 0;
};
