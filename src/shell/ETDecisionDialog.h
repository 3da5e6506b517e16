#pragma once

#include <QDialog>
#include <QString>

class ETImage;
class QCheckBox;
class QSignalMapper;

// A fixed-size yes/no question about a picture with the option "Alle
// weiteren Bilder genauso behandeln.". The requester shows it modally and
// reads the answer and whether it holds for all further pictures. It is
// 500 x 280 pixels, taller when the question beside the picture needs more
// lines, so that its whole text shows.
class ETDecisionDialog : public QDialog
{
    Q_OBJECT

public:
    // Answer numbers; 3 and 4 are read as yes and no as well.
    enum Answer { NoAnswer = 0, Yes = 1, No = 2 };

    ETDecisionDialog(const QString& text, QWidget* parent, ETImage* image);
    ~ETDecisionDialog() override;

    // 1 after "Ja", 2 after "Nein", 0 when the dialog was closed otherwise.
    int decision() const;
    // 0 when the check box is not ticked, else decision().
    int decisionForAll() const;

public slots:
    // Stores the answer and closes the dialog.
    void decisionMade(int answer);

private:
    QSignalMapper* m_mapper = nullptr;
    int m_answer = NoAnswer;
    QCheckBox* m_forAll = nullptr;
};
