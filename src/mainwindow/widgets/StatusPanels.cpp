/*
 * Implements the twelve-panel status bar: each Panel keeps its plain text, tag, optional coloured
 * picture and a rectangle that is computed lazily. ensureLayout() recomputes every rectangle and
 * the panel font only when the width, height or font has changed since the last layout, and each
 * reader of a rectangle or of the panel font calls it first, so the layout holds even for a hidden
 * bar. paintEvent draws from those rectangles, and panelAt maps an x position back to a panel
 * number for tooltips and double-clicks. A one-second timer feeds the replaceable clock into the
 * date and time panels through setPanelText. Panel numbers are 1-based throughout; at() turns any
 * other number into null, and every accessor then does nothing or returns an empty result.
 */
#include "mainwindow/widgets/StatusPanels.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>

#include <algorithm>

namespace {

// Pixels left free before the first panel, between panels and after the last.
constexpr int kGap = 2;
// Added twice to each panel's measured width (16 pixels in all); paintEvent insets plain text by
// half of it, 4 pixels, on each side.
constexpr int kPadding = 8;
// Counted from 1 like the public panel numbers, hence the - 1 wherever it indexes arrays.
constexpr int kSpringPanel = 10; // takes the width the other panels leave

// Widest text each panel is expected to show; the panels are sized for it.
const char* const kSampleTexts[StatusPanels::PanelCount] = {"FS9 :",
                                                            "found",
                                                            "FS9 ATC",
                                                            "FSX :",
                                                            "found",
                                                            "FSX ATC",
                                                            "Aircraft :",
                                                            "AC Folder",
                                                            "AC Status: NOK",
                                                            "0 aircraft variations defined",
                                                            "",
                                                            ""};

int alignmentFlags(int alignment)
{
    // Any value other than 1 or 2 falls back to left alignment.
    switch (alignment) {
    case 1:
        return Qt::AlignRight | Qt::AlignVCenter;
    case 2:
        return Qt::AlignCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

} // namespace

StatusPanels::StatusPanels(QWidget* parent)
    : QStatusBar(parent), m_clock([] { return QDateTime::currentDateTime(); })
{
    setSizeGripEnabled(false);
    // Mouse tracking makes mouseMoveEvent, and so mouseMoved, fire on moves with no button held.
    setMouseTracking(true);
    QFont font(QStringLiteral("Arial"), 10);
    font.setBold(true);
    setFont(font);

    // Pieces of the tags of panels 2 and 5, which differ only in the name put into %1.
    const QString found = QStringLiteral(" if %1 installation detected, else ");
    const QString quote = QStringLiteral("\"");
    // Each row gives one panel's starting plain text and tag, in panel order; an empty tag means
    // that panel shows no tooltip.
    const QString designed[PanelCount][2] = {
        {QStringLiteral("FS9 :"),
         QStringLiteral("Aircraft configuration status: green 'OK' = great, red 'NOK' = error")},
        {QStringLiteral("n/a"), quote + u"found" + quote + found.arg(u"FS9") + quote + u"n/a" + quote},
        {QStringLiteral("FS9 ATC"), QStringLiteral("Green background if FS9 airlines.cfg was found & loaded, "
                                                   "else red. Double-click to edit file.")},
        {QStringLiteral("FSX :"), QString()},
        {QStringLiteral("n/a"), quote + u"found" + quote + found.arg(u"FSX") + quote + u"n/a" + quote},
        {QStringLiteral("FSX ATC"), QStringLiteral("Green background if FSX airlines.cfg was found & loaded, "
                                                   "else red. Double-click to edit file.")},
        {QStringLiteral("Aircraft :"), QString()},
        {QStringLiteral("AC Folder"),
         QStringLiteral("Green background if current folder is an aircraft folder, else red")},
        {QString(),
         QStringLiteral("Basic aircraft status. Checks only section and title uniqueness and model files "
                        "availability. Green means passed, red means error. NOTE: You still may have other "
                        "errors in your configuration. Double-click here for a detailed analysis.")},
        {QString(), QStringLiteral("Shows how many aircraft are defined in this folder & aircraft.cfg")},
        {QString(), QStringLiteral("current date")},
        {QString(), QStringLiteral("current time")},
    };
    for (int i = 0; i < PanelCount; ++i) {
        m_panels[std::size_t(i)].text = designed[i][0];
        m_panels[std::size_t(i)].tag = designed[i][1];
    }

    // The timer is parented to the bar, so it is deleted with it.
    m_clockTimer = new QTimer(this);
    m_clockTimer->setInterval(1000);
    connect(m_clockTimer, &QTimer::timeout, this, &StatusPanels::updateClock);
    m_clockTimer->start();
    // Called once now so the date and time panels are filled before the first timeout.
    updateClock();
    // The extra 8 pixels leave room for the 2-pixel margins that ensureLayout keeps above and
    // below the panels.
    setMinimumHeight(QFontMetrics(font).height() + 8);
}

StatusPanels::Panel* StatusPanels::at(int panel)
{
    // Valid numbers run from 1 to PanelCount; 0 or anything outside that range gives null.
    if (panel < 1 || panel > PanelCount)
        return nullptr;
    return &m_panels[std::size_t(panel - 1)];
}

const StatusPanels::Panel* StatusPanels::at(int panel) const
{
    if (panel < 1 || panel > PanelCount)
        return nullptr;
    return &m_panels[std::size_t(panel - 1)];
}

void StatusPanels::setPanel(int panel, const QString& text, const QColor& back, const QColor& fore,
                            int alignment)
{
    Panel* p = at(panel);
    if (!p)
        return;
    p->picture = true;
    p->pictureText = text;
    p->back = back;
    p->fore = fore;
    p->alignment = alignment;
    // Only the panel's own rectangle is repainted.
    update(panelRect(panel));
}

void StatusPanels::clearPanelPicture(int panel)
{
    if (Panel* p = at(panel)) {
        // The colours become invalid QColors; the alignment is left as it was.
        p->picture = false;
        p->pictureText.clear();
        p->back = QColor();
        p->fore = QColor();
        update(panelRect(panel));
    }
}

bool StatusPanels::hasPanelPicture(int panel) const
{
    const Panel* p = at(panel);
    return p && p->picture;
}

QString StatusPanels::panelPictureText(int panel) const
{
    const Panel* p = at(panel);
    return p ? p->pictureText : QString();
}

QColor StatusPanels::panelBackColor(int panel) const
{
    const Panel* p = at(panel);
    return p ? p->back : QColor();
}

QColor StatusPanels::panelForeColor(int panel) const
{
    const Panel* p = at(panel);
    return p ? p->fore : QColor();
}

int StatusPanels::panelAlignment(int panel) const
{
    const Panel* p = at(panel);
    return p ? p->alignment : 0;
}

QString StatusPanels::panelText(int panel) const
{
    const Panel* p = at(panel);
    return p ? p->text : QString();
}

void StatusPanels::setPanelText(int panel, const QString& text)
{
    if (Panel* p = at(panel)) {
        p->text = text;
        update(panelRect(panel));
    }
}

QString StatusPanels::panelTag(int panel) const
{
    const Panel* p = at(panel);
    return p ? p->tag : QString();
}

void StatusPanels::setPanelTag(int panel, const QString& tag)
{
    if (Panel* p = at(panel))
        p->tag = tag;
}

QRect StatusPanels::panelRect(int panel) const
{
    const Panel* p = at(panel);
    if (!p)
        return {};
    // Rectangles are stored only by ensureLayout, so it runs before one is read.
    ensureLayout();
    return p->rect;
}

int StatusPanels::panelAt(int x) const
{
    ensureLayout();
    for (int i = 1; i <= PanelCount; ++i) {
        const QRect& r = m_panels[std::size_t(i - 1)].rect;
        // The test includes left + width, one pixel past QRect::right(). Example: if panel 1
        // starts at x = 2 with width 50, x = 52 still gives 1, x = 53 falls in the gap and gives
        // 0, and panel 2 starts at 54.
        if (r.left() <= x && x <= r.left() + r.width())
            return i;
    }
    return 0;
}

void StatusPanels::setTagTipsEnabled(bool enabled)
{
    m_tagTips = enabled;
    // A tooltip already on screen is hidden at once.
    if (!enabled)
        QToolTip::hideText();
}

bool StatusPanels::tagTipsEnabled() const
{
    return m_tagTips;
}

void StatusPanels::updateClock()
{
    const QDateTime now = m_clock();
    const QLocale locale = QLocale::system();
    const QString date = locale.toString(now.date(), QLocale::ShortFormat);
    const QString time = locale.toString(now.time(), QLocale::ShortFormat);
    // Each text is set only when it changes, so the timer repaints a panel only when its
    // short-format text differs.
    if (date != panelText(DatePanel))
        setPanelText(DatePanel, date);
    if (time != panelText(TimePanel))
        setPanelText(TimePanel, time);
}

void StatusPanels::setClock(std::function<QDateTime()> clock)
{
    // Calling an empty std::function would throw, so an empty clock falls back to the system time
    // instead.
    m_clock = clock ? std::move(clock) : [] {
        return QDateTime::currentDateTime();
    };
    updateClock();
}

QFont StatusPanels::panelFont() const
{
    ensureLayout();
    return m_panelFont;
}

void StatusPanels::ensureLayout() const
{
    // The width, height and font from the last layout act as a cache key; when all three match,
    // nothing is recomputed.
    if (m_layoutWidth == width() && m_layoutHeight == height() && m_layoutFont == font())
        return;
    m_layoutWidth = width();
    m_layoutHeight = height();
    m_layoutFont = font();

    const QLocale locale = QLocale::system();
    // Sized for a two-digit day and month and a two-digit hour.
    const QString sampleDate = locale.toString(QDate(2000, 12, 28), QLocale::ShortFormat);
    const QString sampleTime = locale.toString(QTime(23, 58), QLocale::ShortFormat);

    std::array<int, PanelCount> widths{};
    int fixed = 0;
    // measure() leaves widths and fixed set for the font it was given; its total is every panel's
    // width plus 13 gaps (one before each panel and one after the last), the same span the
    // placement loop below covers.
    const auto measure = [&](const QFont& font) {
        const QFontMetrics metrics(font);
        fixed = 0;
        for (int i = 0; i < PanelCount; ++i) {
            QString sample = QString::fromLatin1(kSampleTexts[i]);
            if (i + 1 == DatePanel)
                sample = sampleDate;
            else if (i + 1 == TimePanel)
                sample = sampleTime;
            widths[std::size_t(i)] = metrics.horizontalAdvance(sample) + 2 * kPadding;
            if (i + 1 != kSpringPanel)
                fixed += widths[std::size_t(i)] + kGap;
        }
        return fixed + widths[kSpringPanel - 1] + 2 * kGap;
    };
    // A bar too narrow for every panel draws them in a smaller font, so that
    // the last ones are not pushed past its end.
    QFont panelFont = font();
    // A font set in pixels reports a point size of -1, so it shrinks by one pixel per step; a
    // point-sized font shrinks by half a point.
    const bool pixels = panelFont.pointSizeF() <= 0;
    while (measure(panelFont) > width()) {
        // The loop stops at 1 point or 1 pixel even if the panels still do not fit, so a very
        // narrow bar keeps that smallest font.
        if (pixels ? panelFont.pixelSize() <= 1 : panelFont.pointSizeF() <= 1)
            break;
        if (pixels)
            panelFont.setPixelSize(panelFont.pixelSize() - 1);
        else
            panelFont.setPointSizeF(panelFont.pointSizeF() - 0.5);
    }
    m_panelFont = panelFont;
    // widths and fixed still hold the values measured for the final font. Example: a width of 900
    // and fixed of 700 give the spring panel 900 - 700 - 4 = 196 pixels, unless its sample width
    // is larger.
    const int spring = std::max(widths[kSpringPanel - 1], width() - fixed - 2 * kGap);
    widths[kSpringPanel - 1] = spring;

    int x = kGap;
    const int top = 2;
    // 2 pixels stay free above and below each panel; h is clamped so a bar shorter than 4 pixels
    // gets empty rectangles rather than negative ones.
    const int h = std::max(0, height() - 4);
    for (int i = 0; i < PanelCount; ++i) {
        m_panels[std::size_t(i)].rect = QRect(x, top, widths[std::size_t(i)], h);
        x += widths[std::size_t(i)] + kGap;
    }
}

bool StatusPanels::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        // panelAt gives 0 over a gap or past the last panel, and panelTag(0) is empty, so the
        // tooltip is hidden there.
        const int panel = panelAt(help->pos().x());
        const QString tag = panelTag(panel);
        if (m_tagTips && !tag.isEmpty())
            QToolTip::showText(help->globalPos(), tag, this, panelRect(panel));
        else
            QToolTip::hideText();
        // The event is accepted in every case, so QStatusBar's own tooltip handling never runs.
        return true;
    }
    return QStatusBar::event(event);
}

void StatusPanels::paintEvent(QPaintEvent*)
{
    ensureLayout();
    QPainter painter(this);
    // m_panelFont may be smaller than the bar's font while the bar is narrow.
    painter.setFont(m_panelFont);
    for (const Panel& p : m_panels) {
        if (p.picture) {
            // A picture replaces the frame and plain text: the whole rectangle is filled and the
            // text is drawn without inset.
            painter.fillRect(p.rect, p.back);
            painter.setPen(p.fore);
            painter.drawText(p.rect, alignmentFlags(p.alignment), p.pictureText);
            continue;
        }
        painter.setPen(palette().color(QPalette::Mid));
        // The rectangle is shrunk by one pixel so the one-pixel outline stays inside it.
        painter.drawRect(p.rect.adjusted(0, 0, -1, -1));
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(p.rect.adjusted(kPadding / 2, 0, -kPadding / 2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         p.text);
    }
}

void StatusPanels::changeEvent(QEvent* event)
{
    QStatusBar::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // The layout follows by itself, because ensureLayout compares against the font it last
        // used.
        setMinimumHeight(QFontMetrics(font()).height() + 8);
        update();
    }
}

void StatusPanels::mouseMoveEvent(QMouseEvent* event)
{
    // The position is in the bar's own coordinates.
    emit mouseMoved(event->buttons(), event->position().toPoint());
    QStatusBar::mouseMoveEvent(event);
}

void StatusPanels::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int panel = panelAt(event->position().toPoint().x());
    // Gaps and positions past the last panel give 0 and emit nothing; the base handler runs either
    // way.
    if (panel > 0)
        emit panelDoubleClicked(panel);
    QStatusBar::mouseDoubleClickEvent(event);
}
