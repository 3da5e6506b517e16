#pragma once

#include "ui_pageNumberingDialog.h"

#include "ETTextOutline.h"

#include <QColor>
#include <QDialog>
#include <QFont>

class ETStringListModel;
class QPushButton;

// "Seitenzahlen": switches the page numbers of a photo book on or off and
// chooses their first page, format, text, distance from the edge, place,
// font, colours, letter outline and background, with a live preview of the
// text style. The dialog keeps its state in its widgets; the three colours
// are the Button colours of the colour buttons' palettes.
class ETPageNumberingDialog : public QDialog, public Ui::pageNumberingDialog
{
    Q_OBJECT

public:
    ETPageNumberingDialog(QWidget* parent, Qt::WindowFlags f);
    ~ETPageNumberingDialog() override;

    // 0 when numbering is off, else the place 1..6 of the first checked
    // button (looked at from the inner top to the outer bottom).
    int position() const;
    // 1..6 check the place (numbering stays as it is); anything else
    // switches numbering off and keeps the place buttons.
    void setPosition(int code);
    // Tenths of a millimetre.
    void setMargin(int margin);
    // In the model's unit of 1/2.36 point.
    void setFontSize(int size);
    // Exact, case-sensitive; a family the list does not name but the system
    // draws with a face of another name is put first and chosen; one the
    // system does not know leaves no current item.
    void setFontFamily(const QString& family);
    void setTextColor(const QColor& color);
    // An invalid colour switches the background off.
    void setBackgroundColor(const QColor& color);
    void setOutline(const ETTextOutline& outline);

    // The family shown; size, weight and style are left to the caller.
    QFont font() const;
    QColor textColor() const;
    // Invalid when the background is off.
    QColor backgroundColor() const;
    ETTextOutline outline() const;

    // Fills the button with the colour; an invalid colour becomes white, in
    // the caller's variable too.
    void setButtonColor(QColor& color, QPushButton* button);

    static QColor buttonColor(const QPushButton* button);

signals:
    void colorChanged(QColor c);

public slots:
    void displayColorChooser();
    void updateTextPreview();

private:
    // Whether the system draws the family with a face other than the one it
    // falls back on for a family it does not know.
    static bool isDrawnByFaceOfItsOwn(const QString& family);

    ETStringListModel* m_fontFamilies = nullptr;
};
