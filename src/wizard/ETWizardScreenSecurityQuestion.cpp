/*
 * Asks a customer the security question kept at the lab and has the lab check the answer. Showing
 * the page fetches the question for the wizard's login e-mail; going on sends the answer with the
 * same login. Both requests run to their result before the method returns, and a failed one makes
 * it return false.
 */
#include "ETWizardScreenSecurityQuestion.h"

#include "ETNetworkingController.h"
#include "ETNetworkingFactory.h"
#include "ETOrderWizard.h"
#include "ETWizard.h"

#include <QDomElement>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// The answer field takes no more characters than this; QLineEdit cuts off longer input.
constexpr int SecurityQuestionAnswerLength = 40;

QLabel* securityQuestionLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

ETWizardScreenSecurityQuestion::ETWizardScreenSecurityQuestion(ETWizard* wizard)
    : ETWizardScreenNetSecurityBranch(wizard)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("securityQuestionPage"));
    auto* grid = new QGridLayout(page);
    grid->setSpacing(5);
    grid->setContentsMargins(15, 15, 15, 15);
    // The empty rows 0 and 6 share the spare height 1 to 2, which keeps the content somewhat above
    // the middle.
    grid->setRowStretch(0, 1);
    grid->setRowStretch(6, 2);
    grid->addWidget(securityQuestionLabel(tr("<qt>Bitte beantworten Sie im nachstehenden Eingabefeld Ihre "
                                             "persönliche Sicherheitsfrage.</qt>"),
                                          page),
                    1, 0);
    grid->addWidget(new QLabel(tr("<qt>Ihre Sicherheitsfrage lautet:</qt>"), page), 2, 0);
    // The question is the lab's text, shown as it is.
    m_questionLabel = new QLabel(page);
    m_questionLabel->setObjectName(QStringLiteral("securityQuestionLabel"));
    // By default QLabel guesses the format, and a question containing tags would be rendered as
    // rich text.
    m_questionLabel->setTextFormat(Qt::PlainText);
    m_questionLabel->setWordWrap(true);
    grid->addWidget(m_questionLabel, 3, 0);
    grid->addWidget(new QLabel(tr("<qt>Anwort:</qt>"), page), 4, 0);
    m_answerEdit = new QLineEdit(page);
    m_answerEdit->setObjectName(QStringLiteral("securityAEdit"));
    m_answerEdit->setMaxLength(SecurityQuestionAnswerLength);
    // Each change of the text makes the wizard check again, since checkIntegrity() depends on this
    // field alone.
    connect(m_answerEdit, &QLineEdit::textChanged, wizard, qOverload<const QString&>(&ETWizard::checkIntegrity));
    grid->addWidget(m_answerEdit, 5, 0);
    setWidget(page);
    setLayout(grid);
}

ETWizardScreenSecurityQuestion::~ETWizardScreenSecurityQuestion() = default;

// The text is not trimmed, so a single blank already counts as an answer.
bool ETWizardScreenSecurityQuestion::checkIntegrity()
{
    return !m_answerEdit->text().isEmpty();
}

// Without an order wizard the login sent is empty. If the request fails, the label keeps its
// earlier text; if the reply has no question element, the label becomes empty and the page is
// still shown.
bool ETWizardScreenSecurityQuestion::atShow()
{
    const ETOrderWizard* order = orderWizard();
    const QString login = order ? order->loginEmail() : QString();
    ETNetworkingController controller(ETNetworkingFactory(labSession()).createSecQuestionAction(0, login));
    if (!controller.execute())
        return false;
    m_questionLabel->setText(
        controller.lastResult().content().firstChildElement(QStringLiteral("question")).text());
    return true;
}

bool ETWizardScreenSecurityQuestion::atNext()
{
    const ETOrderWizard* order = orderWizard();
    const QString login = order ? order->loginEmail() : QString();
    ETNetworkingController controller(
        ETNetworkingFactory(labSession()).createSecAnswerAction(0, login, m_answerEdit->text()));
    return controller.execute();
}
