#pragma once

#include <QColor>
#include <QDomElement>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QWidget>

class ETPushButton;
class ETStartScreenAction;
class QDomDocument;
class QLabel;

// Common base of the two forms of the start screen (freely placed buttons
// and the listed form). It owns the parsed start-screen layout document and
// offers the operations with which both forms turn the layout's elements
// into widgets: picture and text labels, picture buttons, colours,
// backgrounds, the state picture names and the files of start-screen
// pictures. It also keeps the program-wide list of the product ids that the
// start screen offers.
class ETStartScreenAbstract : public QWidget
{
    Q_OBJECT

public:
    // Takes ownership of the layout document.
    ETStartScreenAbstract(QDomDocument* layout, QWidget* parent);
    ~ETStartScreenAbstract() override;

    QDomDocument* layout() const { return m_layout; }

    // The product ids the start screen currently offers through its create
    // actions; filled while a start screen builds and emptied when it
    // rebuilds. Other parts of the program limit their product lists to
    // them. GUI thread only.
    static QStringList& offeredProducts();

    // A label on the parent showing the element's picture ("bg", else
    // "image") or, without picture, its rich text ("text" translated in the
    // context "ETTranslate", "@br@" a line break, "@b@" and "@/b@" bold)
    // in the element's font and at its fixed "width" x "height".
    static QLabel* createLabel(QWidget* parent, const QDomElement& element);
    // A picture button on the parent with the element's state pictures:
    // those named after "buttonimg" (_a normal, _b mouse over, _c pressed),
    // else "image", "overimg" and "downimg"; scaled to "width" x "height"
    // when both are at least 1. Without a normal picture the button has no
    // pictures and no text.
    static ETPushButton* createButton(QWidget* parent, const QDomElement& element);
    // The start action of a "product" element by its "action": open, info,
    // new and newgroup (a create action with the theme), any other value
    // the not-orderable action. The caller owns it.
    static ETStartScreenAction* createAction(const QDomElement& element, const QString& theme);
    // A plain background colour.
    static void setBackground(QWidget* widget, const QColor& colour);
    // A linear gradient background from (x1, y1), colour from, to (x2, y2),
    // colour to.
    static void setBackground(QWidget* widget, const QColor& from, const QColor& to, int x1, int y1, int x2,
                              int y2);
    // count state picture names of a picture name: "_a", "_b", ... put before
    // its last four characters (its extension); none for an empty name.
    static QStringList stateImageNames(const QString& name, int count);
    // A picture of the resource folder's "startscreen" folder.
    static QFileInfo resourceFile(const QString& name);
    // A layout colour: "#" and six hexadecimal digits (exactly seven
    // characters); every other value, the empty one included, is opaque
    // black. A value of that form that names no colour is invalid.
    static QColor colorFromString(const QString& value);

public slots:
    // Each form of the start screen builds its layout again, and shows the
    // page of a side and tab.
    virtual void refreshLayout() = 0;
    virtual void raiseProduct(int sidePos, int tabPos) = 0;

private:
    QDomDocument* m_layout = nullptr;
};
