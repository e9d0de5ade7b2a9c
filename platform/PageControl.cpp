#include "platform/PageControl.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

namespace {

bool Vertical(QTabBar::Shape shape)
{
    return shape == QTabBar::RoundedWest || shape == QTabBar::RoundedEast ||
           shape == QTabBar::TriangularWest || shape == QTabBar::TriangularEast;
}

// The tab bar measures a side tab for a caption turned up the edge; the
// style turns the tab round again and writes the caption across it.
class AcrossTabStyle : public QProxyStyle {
public:
    explicit AcrossTabStyle(QStyle* base) : QProxyStyle(base) {}

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override
    {
        QSize s = QProxyStyle::sizeFromContents(type, option, size, widget);
        const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
        if (type == CT_TabBarTab && tab && Vertical(tab->shape)) s.transpose();
        return s;
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
        if (element == CE_TabBarTabLabel && tab && Vertical(tab->shape)) {
            QStyleOptionTab across(*tab);
            across.shape = QTabBar::RoundedNorth;
            QProxyStyle::drawControl(element, &across, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    // The base style takes a bar wider than high for a row of tabs and puts
    // the arrows at its right end, over the tabs; they go below them.
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override
    {
        const auto* bar = qobject_cast<const QTabBar*>(widget);
        if (!bar || !Vertical(bar->shape()))
            return QProxyStyle::subElementRect(element, option, widget);
        const QRect r = option->rect;
        const int button = pixelMetric(PM_TabBarScrollButtonWidth, nullptr, widget);
        switch (element) {
        case SE_TabBarScrollLeftButton:
            return {r.left(), r.bottom() + 1 - 2 * button, r.width(), button};
        case SE_TabBarScrollRightButton:
            return {r.left(), r.bottom() + 1 - button, r.width(), button};
        case SE_TabBarTearIndicatorLeft: // so that an arrow scrolls by whole tabs
        case SE_TabBarTearIndicatorRight:
            return {};
        default:
            return QProxyStyle::subElementRect(element, option, widget);
        }
    }
};

} // namespace

void SetTabsOnTheLeft(QTabWidget& pages)
{
    pages.setTabPosition(QTabWidget::West);
    pages.setElideMode(Qt::ElideNone);
    pages.setUsesScrollButtons(true);
    // Owned by the page control, which outlives its tab bar.
    auto* style = new AcrossTabStyle(QStyleFactory::create(QApplication::style()->name()));
    style->setParent(&pages);
    pages.tabBar()->setStyle(style);
}

// The tab bar takes its arrows for a pair at its top, one at either end, once
// the upper arrow reaches above its middle, and then leaves no room for any
// tab: it must be four arrows high too.
int TabsMinimumHeight(const QTabWidget& pages)
{
    const QTabBar* bar = pages.tabBar();
    int tab = 0;
    for (int i = 0; i < bar->count(); ++i)
        tab = std::max(tab, bar->tabRect(i).height());
    const int arrow = bar->style()->pixelMetric(QStyle::PM_TabBarScrollButtonWidth, nullptr, bar);
    return std::max(0, bar->y()) + std::max(tab + 2 * arrow, 4 * arrow);
}
