/*
 * Implements the entry grid as a QTreeWidget that holds either plain items from addRow or
 * lightweight SourcedRow items from addRows. A SourcedRow fetches each cell's text through the
 * grid's m_texts callback until an edit gives the row its own copy. GridLineDelegate pads row
 * heights and draws cell borders; autoSizeColumn turns on the delegate's size cache for one
 * sizeHintForColumn call and clears it afterwards. The index-based accessors go through row(),
 * which turns an out-of-range index into null, so they then do nothing or return an empty value.
 * Ticks and texts on either kind of row pass through the item's data/setData, so SourcedRow's
 * overrides serve isTicked, setTicked, rowText and setRowText alike.
 */
#include "mainwindow/widgets/ListView.h"

#include <QHash>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <memory>

namespace {

// Pixels kept free above and below a row's text in sizeHint.
constexpr int kTextPadding = 1;

// Draws the cell borders a Windows report view shows with grid lines on.
class GridLineDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // A row holds the font's whole height (descenders, underscores) with a
    // pixel to spare above and below, and the grid line under it.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // A cell's size follows from its text and tick alone (no row sets a
        // font, colour or icon of its own): while a column is sized, each
        // text is measured once.
        QString key;
        // The key joins text, check state and column with NUL characters between them, so the
        // three parts stay apart and different cells do not share a key.
        if (m_remember) {
            key = index.data(Qt::DisplayRole).toString() + QChar(u'\0') +
                  QString::number(index.data(Qt::CheckStateRole).toInt()) + QChar(u'\0') +
                  QString::number(index.column());
            if (const auto known = m_sizes.constFind(key); known != m_sizes.cend())
                return *known;
        }
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        // Example: a font 13 pixels high gives at least 13 + 2·1 + 1 = 16 pixels; the last pixel
        // is room for the line paint() draws along the bottom.
        size.setHeight(std::max(size.height(), opt.fontMetrics.height() + 2 * kTextPadding + 1));
        if (m_remember)
            m_sizes.insert(key, size);
        return size;
    }

    // Remembers the sizes of texts measured until forget().
    void remember() { m_remember = true; }
    // Clearing the cache makes later measurements see current texts again, and the hash does not
    // keep the texts of a large grid alive.
    void forget()
    {
        m_remember = false;
        m_sizes.clear();
    }

    // The lines are drawn after the base paint so they lie over the background and selection; only
    // the right and bottom edges are drawn, and adjacent cells share these lines.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        // save/restore keeps the pen change from reaching whatever the painter draws next.
        painter->save();
        painter->setPen(option.palette.color(QPalette::Midlight));
        const QRect r = option.rect;
        painter->drawLine(r.topRight(), r.bottomRight());
        painter->drawLine(r.bottomLeft(), r.bottomRight());
        painter->restore();
    }

private:
    bool m_remember = false;
    // Mutable because sizeHint() is const yet fills the cache.
    mutable QHash<QString, QSize> m_sizes;
};

} // namespace

// A row of addRows(): its texts come from the grid's RowTexts (by its number
// among those rows) until one of them is changed, when the row takes its own
// copy; its tick is one flag.
class SourcedRow : public QTreeWidgetItem
{
public:
    // m_key is the row's position within its addRows() call, counted from 0, not its index in the
    // grid; it is the row number passed to RowTexts.
    explicit SourcedRow(int key) : QTreeWidgetItem(UserType), m_key(key)
    {
        setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable |
                 Qt::ItemNeverHasChildren);
    }

    QVariant data(int column, int role) const override
    {
        // Only column 0 has a check box; other columns return an invalid QVariant for this role,
        // so no box is drawn there.
        if (role == Qt::CheckStateRole)
            return column == 0 ? QVariant(int(m_ticked ? Qt::Checked : Qt::Unchecked)) : QVariant();
        if (isText(column, role))
            return m_own ? m_own->at(column) : sourced(column);
        return QTreeWidgetItem::data(column, role);
    }

    void setData(int column, int role, const QVariant& value) override
    {
        if (role == Qt::CheckStateRole && column == 0) {
            // Any value other than exactly Qt::Checked counts as unticked; dataChanged is emitted
            // only on a real change, so repeated setTicked calls cause no repaint.
            const bool ticked = value.toInt() == Qt::Checked;
            if (ticked != m_ticked) {
                m_ticked = ticked;
                emitDataChanged();
            }
            return;
        }
        if (isText(column, role)) {
            // Copy on write: the first edit copies all ColumnCount sourced texts, so the other
            // columns keep what the callback gave at that moment and no longer follow it.
            if (!m_own) {
                m_own = std::make_unique<QStringList>();
                for (int c = 0; c < ListView::ColumnCount; ++c)
                    m_own->append(sourced(c));
            }
            const QString text = value.toString();
            if ((*m_own)[column] != text) {
                (*m_own)[column] = text;
                emitDataChanged();
            }
            return;
        }
        // Other roles use the base item's own storage.
        QTreeWidgetItem::setData(column, role, value);
    }

private:
    static bool isText(int column, int role)
    {
        return (role == Qt::DisplayRole || role == Qt::EditRole) && column >= 0 && column < ListView::ColumnCount;
    }

    QString sourced(int column) const
    {
        const auto* grid = static_cast<const ListView*>(treeWidget());
        // Outside a tree or with no callback set, every sourced text is empty.
        return grid && grid->m_texts ? grid->m_texts(m_key, column) : QString();
    }

    int m_key;
    bool m_ticked = false;
    std::unique_ptr<QStringList> m_own;
};

ListView::ListView(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(ColumnCount);
    setHeaderLabels(columnTitles());
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    // Single selection of whole rows with editing off: texts change only through setRowText, and
    // at most one item is ever selected.
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_delegate = new GridLineDelegate(this);
    setItemDelegate(m_delegate);
    // Hidden grid columns have width 0; the header must allow that.
    header()->setMinimumSectionSize(0);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);

    // The member pointer names the base signal explicitly; the lambdas forward it to the grid's
    // own clicked() and doubleClicked(), which carry no index.
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex&) { emit clicked(); });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex&) { emit doubleClicked(); });
}

QStringList ListView::columnTitles()
{
    return {QStringLiteral("fltsim.x"),
            QStringLiteral("title"),
            QStringLiteral("parking_type"),
            QStringLiteral("parking_code"),
            QStringLiteral("ui_createdby"),
            QStringLiteral("ui_typerole"),
            QStringLiteral("ui_manufacturer"),
            QStringLiteral("ui_type"),
            QStringLiteral("ui_variation"),
            QStringLiteral("model"),
            QStringLiteral("sim"),
            QStringLiteral("atc_id"),
            QStringLiteral("atc_flight_number"),
            QStringLiteral("atc_airline"),
            QStringLiteral("atc_heavy"),
            QStringLiteral("atc_model"),
            QStringLiteral("texture")};
}

int ListView::rowCount() const
{
    return topLevelItemCount();
}

int ListView::addRow(const QStringList& texts)
{
    auto* item = new QTreeWidgetItem;
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable |
                   Qt::ItemNeverHasChildren);
    item->setCheckState(0, Qt::Unchecked);
    // Texts beyond ColumnCount are ignored.
    for (int col = 0; col < std::min(int(texts.size()), int(ColumnCount)); ++col)
        item->setText(col, texts.at(col));
    addTopLevelItem(item);
    // The new item is appended last, so its index is the count less one.
    return topLevelItemCount() - 1;
}

void ListView::addRows(int count, RowTexts texts)
{
    m_texts = std::move(texts);
    QList<QTreeWidgetItem*> items;
    items.reserve(count);
    for (int i = 0; i < count; ++i)
        items.append(new SourcedRow(i));
    // All rows are inserted in one call, so the view handles a single insertion for the whole
    // batch.
    addTopLevelItems(items);
}

void ListView::clearRows()
{
    // Items are deleted first, so no SourcedRow is left to ask the callback once it is reset.
    clear();
    m_texts = {};
}

QTreeWidgetItem* ListView::row(int index) const
{
    if (index < 0 || index >= topLevelItemCount())
        return nullptr;
    return topLevelItem(index);
}

bool ListView::isTicked(int index) const
{
    const QTreeWidgetItem* item = row(index);
    // checkState(0) goes through the item's data(), so for a SourcedRow it reads m_ticked.
    return item && item->checkState(0) == Qt::Checked;
}

void ListView::setTicked(int index, bool ticked)
{
    if (QTreeWidgetItem* item = row(index))
        item->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
}

QList<int> ListView::tickedRows() const
{
    QList<int> rows;
    // A linear scan that asks every row for its check state.
    for (int i = 0; i < rowCount(); ++i) {
        if (isTicked(i))
            rows.append(i);
    }
    return rows;
}

int ListView::selectedRow() const
{
    const QList<QTreeWidgetItem*> items = selectedItems();
    if (items.isEmpty())
        return -1;
    // With SingleSelection there is at most one selected item.
    return indexOfTopLevelItem(items.first());
}

void ListView::selectRow(int index)
{
    QTreeWidgetItem* item = row(index);
    if (!item) {
        clearSelection();
        // Clearing both the selection and the current item makes selectedRow() return -1
        // afterwards.
        setCurrentItem(nullptr);
        return;
    }
    // ClearAndSelect with Rows drops any earlier selection and selects the whole row, not only
    // column 0.
    setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollToItem(item);
}

QString ListView::rowText(int index, int col) const
{
    const QTreeWidgetItem* item = row(index);
    if (!item || col < 0 || col >= ColumnCount)
        return {};
    // For a SourcedRow this calls back into RowTexts unless the row holds its own copy.
    return item->text(col);
}

void ListView::setRowText(int index, int col, const QString& text)
{
    QTreeWidgetItem* item = row(index);
    if (item && col >= 0 && col < ColumnCount)
        item->setText(col, text);
}

void ListView::setDesignedColumnWidths(int gridWidth)
{
    // Example: an 800-pixel grid gives 100 to column 0, 400 to column 1 and 160 to each of the
    // other 15, 2900 in all, so the grid scrolls horizontally.
    setColumnWidth(0, gridWidth / 8);
    setColumnWidth(1, gridWidth / 2);
    for (int col = 2; col < ColumnCount; ++col)
        setColumnWidth(col, gridWidth / 5);
}

void ListView::autoSizeColumn(int col)
{
    if (col < 0 || col >= ColumnCount)
        return;
    auto* delegate = static_cast<GridLineDelegate*>(m_delegate);
    // sizeHintForColumn asks every row in the column, and with the cache on, rows that have equal
    // text and tick are measured only once.
    delegate->remember();
    const int contents = sizeHintForColumn(col);
    delegate->forget();
    // The header's hint covers the title, so the column is never narrower than its title.
    const int title = header()->sectionSizeHint(col);
    int width = std::max(contents, title);
    // Example: with a viewport 1000 pixels wide, 900 pixels of other columns and contents of 60,
    // the last column gets max(60, 100) = 100 and reaches the right edge; if the other columns
    // already fill the viewport, it keeps its own width.
    if (col == ColumnCount - 1) {
        int others = 0;
        for (int c = 0; c < ColumnCount - 1; ++c)
            others += columnWidth(c);
        width = std::max(width, viewport()->width() - others);
    }
    setColumnWidth(col, width);
}

void ListView::mousePressEvent(QMouseEvent* event)
{
    const Qt::MouseButton button = event->button();
    // The event's position is relative to the viewport; mapping it gives pos in the grid's own
    // coordinates. The button and position are read before the base handler runs.
    const QPoint pos = viewport()->mapTo(this, event->position().toPoint());
    QTreeWidget::mousePressEvent(event);
    emit mouseDown(button, pos);
}
