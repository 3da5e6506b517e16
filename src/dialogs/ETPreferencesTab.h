#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// One page of the options dialog: fills its controls from the preference
// groups when the dialog opens and copies them back when the user presses
// OK. Pages of products the edition does not sell leave their controls out.
class ETPreferencesTab : public QWidget
{
    Q_OBJECT

public:
    explicit ETPreferencesTab(QWidget* parent);
    ~ETPreferencesTab() override;

    // Whether the page's entries can be stored, asked of every page before
    // any of them stores: a page that refuses has told the user why, and the
    // dialog stays open on it. Always true here.
    virtual bool checkSettings();
    // Copies the page's controls into the preference groups and stores the
    // groups it set; nothing here.
    virtual void writeSettings();
    // What follows the stored settings at once in the windows (the editor's
    // tool bars rebuilt); run after every page wrote and stored its
    // settings, so that none of it can keep a setting from being stored.
    // Nothing here.
    virtual void applySettings();
    // Fills the page's controls from the preference groups; nothing here.
    virtual void readSettings();

    // The page shows the widget alone, with a margin of 10.
    void setContent(QWidget* content);

    // Whether the edition has a key account for the product-type flag (1
    // premium prints, 2 other products, 4 calendars, 8 photo books).
    static bool offersProductType(int productTypeFlag);
    // A three-entry combo box and a stored three-way choice (0 ask each
    // time, 1 yes, 2 no): 1 and 2 map to themselves, anything else to 0.
    static int comboIndexToChoice(int index);
    static int choiceToComboIndex(int choice);

protected:
    // A word-wrapped explanation shown as rich text ("<qt>...</qt>").
    static QLabel* createRichLabel(const QString& text, QWidget* parent);
    // The "Durchsuchen" button of a folder field, made by the program's
    // button factory.
    static QPushButton* createBrowseButton(QWidget* parent);
    // The folder chooser of a folder field: starts at the field's text and
    // puts the chosen folder into the field; a cancelled chooser leaves the
    // field as it was. Nothing is stored.
    void chooseFolderFor(QLineEdit* field, const QString& caption);
};
