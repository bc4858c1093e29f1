/*
 * Works out how much room a control needs to show its caption whole in a given font, without
 * changing the control. NeededSize picks a helper by the control's Qt class. Each helper copies
 * the widget's state into a style option, puts the wanted font's metrics in place of the widget's
 * own, and asks the widget's style to add its frame, indicator or margins to the bare text size.
 * ContentsTop asks the style in the same way where a group box's inside begins. Resized gives the
 * font at a new size for these measurements.
 */
#include "shared/CaptionFit.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace captionfit {

namespace {

// A line edit keeps this much room between its frame and its text on either
// side (horizontally), and this much above and below.
constexpr int kLineEditHorizontalMargin = 2;
constexpr int kLineEditVerticalMargin = 1;

QSize labelNeeds(const QLabel* label, const QFontMetrics& fm)
{
    // Rich text gets no measurement: the font metrics would count its markup as plain characters.
    if (label->text().isEmpty() || label->textFormat() == Qt::RichText)
        return {};
    // TextShowMnemonic means an '&' marker takes no width, so "&Open" measures as "Open".
    const QSize text = fm.size(Qt::TextShowMnemonic, label->text());
    const QMargins m = label->contentsMargins();
    // margin() applies on every side, so it is doubled. It comes on top of the contents margins.
    const int margin = 2 * label->margin();
    return text + QSize(m.left() + m.right() + margin, m.top() + m.bottom() + margin);
}

// The label of a push button is drawn inside its contents rectangle, which
// lies a fixed frame inside the button.
QSize pushButtonNeeds(const QPushButton* button, const QFontMetrics& fm)
{
    if (button->text().isEmpty())
        return {};
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.fontMetrics = fm;
    opt.text = button->text();
    if (button->isDefault())
        opt.features |= QStyleOptionButton::DefaultButton;
    if (button->autoDefault())
        opt.features |= QStyleOptionButton::AutoDefaultButton;
    const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, button);
    // The frame is the button's present rectangle minus its contents rectangle. The text size plus
    // this frame gives the whole button.
    const QSize frame = opt.rect.size() - contents.size();
    return fm.size(Qt::TextShowMnemonic, button->text()) + frame;
}

QSize checkNeeds(const QAbstractButton* button, const QFontMetrics& fm, QStyle::ContentsType type)
{
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.fontMetrics = fm;
    opt.text = button->text();
    // An empty rectangle makes itemTextRect return just the text's size. sizeFromContents then
    // adds the check indicator and its spacing for the given type.
    const QSize text =
        button->style()->itemTextRect(fm, QRect(), Qt::TextShowMnemonic, false, button->text()).size();
    return button->style()->sizeFromContents(type, &opt, text, button);
}

QSize groupBoxNeeds(const QGroupBox* box, const QFontMetrics& fm)
{
    if (box->title().isEmpty())
        return {};
    QStyleOptionGroupBox opt;
    opt.initFrom(box);
    opt.fontMetrics = fm;
    opt.text = box->title();
    opt.lineWidth = 1;
    // The option is filled in the same way as in ContentsTop, so both ask the style about the same
    // frame and label.
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    // The title is measured with one trailing blank, which leaves a small gap after its last
    // letter.
    const QSize title(fm.horizontalAdvance(box->title() + u' '), fm.height());
    return box->style()->sizeFromContents(QStyle::CT_GroupBox, &opt, title, box);
}

QSize lineEditNeeds(const QLineEdit* edit, const QFontMetrics& fm)
{
    int textWidth = 0;
    // Only the texts listed under kFixedTexts count. With none listed, the width is zero and only
    // the margins and one line's height remain.
    const QStringList texts = edit->property(kFixedTexts).toStringList();
    for (const QString& text : texts)
        textWidth = std::max(textWidth, fm.horizontalAdvance(text));
    const QMargins tm = edit->textMargins();
    const QSize inner(textWidth + 2 * kLineEditHorizontalMargin + tm.left() + tm.right(),
                      fm.height() + 2 * kLineEditVerticalMargin + tm.top() + tm.bottom());
    QStyleOptionFrame opt;
    opt.initFrom(edit);
    opt.fontMetrics = fm;
    // A line edit without a frame tells the style its frame has no width.
    opt.lineWidth =
        edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit) : 0;
    return edit->style()->sizeFromContents(QStyle::CT_LineEdit, &opt, inner, edit);
}

} // namespace

QSize NeededSize(const QWidget* control, const QFont& font)
{
    const QFontMetrics fm(font);
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return labelNeeds(label, fm);
    if (const auto* button = qobject_cast<const QPushButton*>(control))
        return pushButtonNeeds(button, fm);
    if (const auto* box = qobject_cast<const QCheckBox*>(control))
        return checkNeeds(box, fm, QStyle::CT_CheckBox);
    if (const auto* option = qobject_cast<const QRadioButton*>(control))
        return checkNeeds(option, fm, QStyle::CT_RadioButton);
    if (const auto* box = qobject_cast<const QGroupBox*>(control))
        return groupBoxNeeds(box, fm);
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        return lineEditNeeds(edit, fm);
    // Any other control gets an invalid size (-1 by -1), which stands for a caption that nothing
    // can cut.
    return {};
}

int ContentsTop(const QWidget* control, const QFont& font)
{
    const auto* box = qobject_cast<const QGroupBox*>(control);
    if (!box)
        return -1;
    QStyleOptionGroupBox opt;
    opt.initFrom(box);
    opt.fontMetrics = QFontMetrics(font);
    opt.text = box->title();
    opt.lineWidth = 1;
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    // This is the top of the contents area in the box's own coordinates. A taller title font
    // pushes it further down.
    return box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxContents, box).top();
}

QFont Resized(QFont font, int size, bool pixels)
{
    // Setting a pixel size clears the point size, and setting a point size clears the pixel size.
    // The result carries only the kind the caller names.
    if (pixels)
        font.setPixelSize(size);
    else
        font.setPointSize(size);
    return font;
}

} // namespace captionfit
