/*
 * Asks a yes/no question beside a thumbnail and keeps the answer for the requester. A click on
 * either button passes through the signal mapper, which turns the button into its answer number,
 * to decisionMade, which stores it and closes the dialog. The requester reads decision and
 * decisionForAll afterwards; until a button is clicked both give NoAnswer.
 */
#include "ETDecisionDialog.h"

#include "ETFactory.h"
#include "ETImage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSignalMapper>

namespace {

// The picture shown beside the question: scaled to this height, and no
// wider than this, so that the question keeps room beside a panorama.
constexpr int DecisionDialogImageHeight = 170;
constexpr int DecisionDialogImageMaxWidth = 260;
// The dialog's size; it grows downward when its texts need more lines.
constexpr int DecisionDialogWidth = 500;
constexpr int DecisionDialogHeight = 280;

// Asks the reader for the picture's size before decoding, so that a large photo is decoded at
// thumbnail size. 4000 x 3000 becomes 226 x 170; 6000 x 1000 would be 1020 wide at that height and
// is fitted into the box as 260 x 43. A null image or an unreadable file gives a null pixmap.
QPixmap decisionDialogThumbnail(ETImage* image)
{
    if (!image)
        return {};
    QImageReader reader(image->fileInfo().absoluteFilePath());
    const QSize box(DecisionDialogImageMaxWidth, DecisionDialogImageHeight);
    const QSize size = reader.size();
    if (size.isValid() && size.height() > 0) {
        QSize wanted(qMax(1, size.width() * DecisionDialogImageHeight / size.height()), DecisionDialogImageHeight);
        if (wanted.width() > DecisionDialogImageMaxWidth)
            wanted = size.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
        reader.setScaledSize(wanted);
    }
    const QImage picture = reader.read();
    if (picture.isNull())
        return {};
    // Brings pictures whose size was not known beforehand to the same limits. A panorama already
    // reduced to 260 x 43 grows too wide here and is fitted into the box again.
    QImage scaled = picture.scaledToHeight(DecisionDialogImageHeight, Qt::FastTransformation);
    if (scaled.width() > DecisionDialogImageMaxWidth)
        scaled = picture.scaled(box, Qt::KeepAspectRatio, Qt::FastTransformation);
    return QPixmap::fromImage(scaled);
}

} // namespace

ETDecisionDialog::ETDecisionDialog(const QString& text, QWidget* parent, ETImage* image)
    : QDialog(parent, Qt::Dialog)
    , m_mapper(new QSignalMapper(this))
{
    ETFactory factory(nullptr);
    // Role 2 is the appearance's "inner" background.
    factory.applyAppearanceBrush(this, 2);
    setWindowTitle(tr("Frage"));
    connect(m_mapper, &QSignalMapper::mappedInt, this, &ETDecisionDialog::decisionMade);

    // The label is placed even without a thumbnail; it then stays empty.
    auto* imageLabel = new QLabel(this);
    const QPixmap thumbnail = decisionDialogThumbnail(image);
    if (!thumbnail.isNull())
        imageLabel->setPixmap(thumbnail);

    auto* question = new QLabel(text, this);
    question->setWordWrap(true);
    m_forAll = new QCheckBox(tr("Alle weiteren Bilder genauso behandeln."), this);
    auto* hint = new QLabel(tr("(Sie können diese Einstellung jederzeit unter 'Optionen' wieder ändern.)"), this);
    hint->setWordWrap(true);

    QPushButton* yes = factory.createPushButton(tr("Ja"), this);
    QPushButton* no = factory.createPushButton(tr("Nein"), this);
    // map() without an argument looks up its sender among these mappings, so each button needs its
    // number here as well as the connection below.
    m_mapper->setMapping(yes, Yes);
    m_mapper->setMapping(no, No);
    connect(yes, &QPushButton::clicked, m_mapper, qOverload<>(&QSignalMapper::map));
    connect(no, &QPushButton::clicked, m_mapper, qOverload<>(&QSignalMapper::map));

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(5);
    // Rows 1 and 2 share the spare height equally; the check box sits at the bottom of its row and
    // the hint at the top of the next, so the two stay together.
    layout->setRowStretch(1, 1);
    layout->setRowStretch(2, 1);
    // The stretching column 1 pushes the buttons in columns 2 and 3 to the right.
    layout->setColumnStretch(1, 1);
    layout->addWidget(imageLabel, 0, 0);
    layout->addWidget(question, 0, 1, 1, 4);
    layout->addWidget(m_forAll, 1, 0, 1, 4, Qt::AlignBottom);
    layout->addWidget(hint, 2, 0, 1, 4, Qt::AlignTop);
    layout->addWidget(yes, 3, 2);
    layout->addWidget(no, 3, 3);

    // The wrapped question and hint need the lines they take at the
    // dialog's width: beside a picture a long question takes more than the
    // usual height, and is never cut.
    ensurePolished();
    // The word-wrapped labels make the layout's height depend on its width. A needed height of 340
    // gives a dialog of 500 x 340, one of 200 leaves it at 280.
    const int needed = layout->hasHeightForWidth() ? layout->heightForWidth(DecisionDialogWidth)
                                                   : layout->sizeHint().height();
    setFixedSize(DecisionDialogWidth, qMax(DecisionDialogHeight, needed));
}

ETDecisionDialog::~ETDecisionDialog() = default;

// decisionMade stores whatever number it is given; a number outside 1 to 4 reads as NoAnswer.
int ETDecisionDialog::decision() const
{
    switch (m_answer) {
    case 1:
    case 3:
        return Yes;
    case 2:
    case 4:
        return No;
    default:
        return NoAnswer;
    }
}

int ETDecisionDialog::decisionForAll() const
{
    // A ticked box alone decides nothing: closed without a button, the dialog still gives NoAnswer
    // here.
    return m_forAll->isChecked() ? decision() : NoAnswer;
}

void ETDecisionDialog::decisionMade(int answer)
{
    // Stored before accept(), which ends the modal run and lets the requester read it. "Nein"
    // accepts too, so the dialog's result code does not tell the two answers apart.
    m_answer = answer;
    accept();
}
