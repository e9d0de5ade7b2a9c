/*
 * Puts SplitterShare into a panel aligned to one side of its parent, with an inner slider bar that
 * takes the mouse, an optional collapse button, and a rubber bar and percent hint during drags.
 * Setters follow one pattern: ReadSize copies the widget's length into the share, a share method
 * adjusts Size and Promile, and ApplySize resizes the widget and realigns the parent. At first
 * show a message hook is installed on the parent; its size messages post WM_SPLITTERINTERNAL to
 * every splitter of the window, and WmInternal measures the area again and resizes from the kept
 * share. Drags turn screen positions into parent coordinates and limit them through GetPoint.
 */
#include "components/VXSplitter/VXSplitter.h"

#include <QLabel>
#include <QPainter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

namespace {

// The rubber bar shown during a drag: black, or a black-and-white pattern.
class RubberBarWidget : public QWidget {
public:
    RubberBarWidget(QWidget* parent, bool pattern) : QWidget(parent), pattern_(pattern)
    {
        // Mouse events pass through the rubber bar to the widgets beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        if (pattern_)
            p.fillRect(rect(), QBrush(Qt::black, Qt::Dense4Pattern));
        else
            p.fillRect(rect(), Qt::black);
    }

private:
    bool pattern_;
};

// Any kind not listed maps to alLeft.
TAlign AlignOfKind(TVXSplitterType k)
{
    switch (k) {
    case TVXSplitterType::splkTop:
        return TAlign::alTop;
    case TVXSplitterType::splkRight:
        return TAlign::alRight;
    case TVXSplitterType::splkBottom:
        return TAlign::alBottom;
    case TVXSplitterType::splkLeft:
        break;
    }
    return TAlign::alLeft;
}

// The slider sits on the inner edge of the splitter.
TAlign InnerEdge(TVXSplitterType k)
{
    switch (k) {
    case TVXSplitterType::splkTop:
        return TAlign::alBottom;
    case TVXSplitterType::splkRight:
        return TAlign::alLeft;
    case TVXSplitterType::splkBottom:
        return TAlign::alTop;
    case TVXSplitterType::splkLeft:
        break;
    }
    return TAlign::alRight;
}

SplitterArea AreaOf(const QRect& r)
{
    // Right and bottom are left+width and top+height, exclusive, unlike QRect::right() and
    // bottom(), which are one less.
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

} // namespace

TVXSplitter::TVXSplitter(QWidget* parent) : TCustomPanel(parent)
{
    SetBevelOuter(TBevelCut::bvNone);
    // The panel paints all of itself; the background is never erased first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The starting alignment, so CheckAlign reacts only to later changes.
    LastAlign = GetAlign(this);
    MessageHook = new TVXMessageHook(this);
    // Sent and posted messages of the hooked parent go to one handler.
    auto handler = [this](TVXMessageHook* s, TMessage& m) { OnOwnerSendMessage(s, m); };
    MessageHook->OnSendMessage = handler;
    MessageHook->OnGetPostedMessage = handler;

    slider_ = new TPanel(this);
    // The slider's thickness starts at the bar width; its alignment sets the other length.
    slider_->resize(share_.SplitterWidth, slider_->height());
    SetAlign(slider_, TAlign::alRight);
    slider_->SetBevelOuter(TBevelCut::bvLowered);
    slider_->SetBevelWidth(1);
    slider_->SetBevelInner(TBevelCut::bvNone);
    slider_->SetBorderWidth(0);
    slider_->OnMouseDown = [this](QObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        ControlMouseDown(s, b, sh, x, y);
    };
    slider_->OnMouseUp = [this](QObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        ControlMouseUp(s, b, sh, x, y);
    };
    slider_->OnMouseMove = [this](QObject* s, TShiftState sh, int x, int y) {
        ControlMouseMove(s, sh, x, y);
    };
    // Runs after the slider exists, since it moves and resizes slider_; the parent area is
    // measured only once a parent is hooked.
    SetKind(TVXSplitterType::splkLeft);
}

TVXSplitter::~TVXSplitter()
{
    delete MessageHook;
    HideHint();
    // The rubber bar is a child of the parent, not of the splitter, so it would otherwise outlive
    // the splitter.
    delete rubberBar_.data();
}

void TVXSplitter::SetKind(TVXSplitterType k)
{
    share_.Kind = k;
    // The alignment follows the kind; FixCursor sizes the slider for the new axis, FixControl
    // moves it to the inner edge, and Calibrate derives the size again.
    SetAlign(this, AlignOfKind(k));
    FixCursor();
    FixControl();
    if (HookedParent) GetParentSize();
    Calibrate();
}

void TVXSplitter::SetAutoSelectCursor(bool b)
{
    autoSelectCursor_ = b;
    FixCursor();
}

void TVXSplitter::SetMinPercent(int v)
{
    // ReadSize first, so the limits are checked against the widget's real length rather than an
    // old Size.
    ReadSize();
    share_.SetMinPercent(v);
    ApplySize();
}

void TVXSplitter::SetMaxPercent(int v)
{
    ReadSize();
    share_.SetMaxPercent(v);
    ApplySize();
}

void TVXSplitter::SetInitialPercentEnabled(bool b)
{
    // Takes effect at the next Calibrate, from SetKind or CreateWnd.
    share_.InitialPercentEnabled = b;
}

void TVXSplitter::SetInitialPercent(int v)
{
    share_.SetInitialPercent(v);
}

void TVXSplitter::SetSplitterWidth(int w)
{
    share_.SplitterWidth = std::max(0, w);
    FixCursor();
    SetButtonSize();
}

void TVXSplitter::SetSplitterBevel(TBevelCut b)
{
    splitterBevel_ = b;
    slider_->SetBevelOuter(b);
}

void TVXSplitter::SetSplitterBevelWidth(int w)
{
    splitterBevelWidth_ = w;
    slider_->SetBevelWidth(w);
}

void TVXSplitter::SetCollapsed(bool b)
{
    ReadSize();
    share_.SetCollapsed(b);
    ApplySize();
}

void TVXSplitter::SetCanCollapse(bool b)
{
    ReadSize();
    share_.SetCanCollapse(b);
    ApplySize();
}

void TVXSplitter::SetCollapseButton(bool b)
{
    // Nothing happens when the state already matches; the button is a child of the slider, and its
    // clicked connection goes with it when it is deleted.
    if (b == GetCollapseButton()) return;
    if (b) {
        CollapseSpeedButton = new QToolButton(slider_);
        CollapseSpeedButton->setCursor(Qt::PointingHandCursor);
        CollapseSpeedButton->setAutoRaise(true);
        CollapseSpeedButton->setFocusPolicy(Qt::NoFocus);
        QObject::connect(CollapseSpeedButton, &QToolButton::clicked, CollapseSpeedButton,
                         [this] { OnButtonClick(); });
        SetButtonSize();
        CollapseSpeedButton->show();
    } else {
        delete CollapseSpeedButton;
        CollapseSpeedButton = nullptr;
    }
}

void TVXSplitter::SetMinSize(int px)
{
    ReadSize();
    share_.SetMinSize(px);
    ApplySize();
}

void TVXSplitter::SetButtonWidth(int w)
{
    if (w == buttonWidth_) return;
    buttonWidth_ = w;
    SetButtonSize();
}

TColor TVXSplitter::GetSliderColor() const
{
    return slider_->Color();
}

void TVXSplitter::SetSliderColor(TColor c)
{
    slider_->SetColor(c);
}

bool TVXSplitter::GetSliderParentColor() const
{
    return slider_->ParentColor();
}

void TVXSplitter::SetSliderParentColor(bool b)
{
    slider_->SetParentColor(b);
}

void TVXSplitter::Calibrate()
{
    ReadSize();
    share_.Calibrate();
    ApplySize();
}

void TVXSplitter::CreateWnd()
{
    // The parent is measured before Calibrate so the share reads the real area; the hook is
    // installed last.
    HookedParent = parentWidget();
    GetParentSize();
    Calibrate();
    MessageHook->SetHookedTo(HookedParent);
}

TRect TVXSplitter::ParentRect() const
{
    const SplitterArea& a = share_.ParentRect;
    return {a.Left, a.Top, a.Right, a.Bottom};
}

QString TVXSplitter::HintText() const
{
    // Empty while no hint is shown.
    return HintWindow ? HintWindow->text() : QString();
}

QWidget* TVXSplitter::RubberBar() const
{
    // Null unless a rubber bar is showing.
    return rubberBar_ && !rubberBar_->isHidden() ? rubberBar_.data() : nullptr;
}

bool TVXSplitter::event(QEvent* e)
{
    // A splitter hidden in mid-drag never gets its release: the drag ends unapplied.
    if (e->type() == QEvent::Hide && dragging_) {
        HideHint();
        EraseSplitter();
        dragging_ = false;
        barMoved_ = false;
    }
    if (e->type() == TMessageEvent::EventType()) {
        // The internal message is handled here and consumed; everything else goes to the panel.
        if (static_cast<TMessageEvent*>(e)->Message.Msg == WM_SPLITTERINTERNAL) {
            WmInternal();
            return true;
        }
    }
    return TCustomPanel::event(e);
}

void TVXSplitter::paintEvent(QPaintEvent* e)
{
    // Each paint checks the alignment again, so an alignment changed from outside is picked up.
    CheckAlign();
    TCustomPanel::paintEvent(e);
}

void TVXSplitter::resizeEvent(QResizeEvent* e)
{
    TCustomPanel::resizeEvent(e);
    // The collapse button is centred again after every resize.
    SetButtonSize();
}

void TVXSplitter::moveEvent(QMoveEvent* e)
{
    // Posted rather than called, so WmInternal runs from the event loop once the move is done.
    PostMessage(this, WM_SPLITTERINTERNAL);
    TCustomPanel::moveEvent(e);
}

void TVXSplitter::showEvent(QShowEvent* e)
{
    TCustomPanel::showEvent(e);
    // Only the first show hooks the parent.
    if (!HookedParent) CreateWnd();
}

// The parent area: the page area of a tab widget, the inside of a panel's
// border and bevels, else the contents rectangle; then the splitter's own side
// is moved to its outer edge.
void TVXSplitter::GetParentSize()
{
    QWidget* p = HookedParent.data();
    if (!p) return;
    // CheckAlign first, so Kind matches the current alignment before edges are taken.
    CheckAlign();
    QRect client = p->contentsRect();
    if (auto* tabs = qobject_cast<QTabWidget*>(p)) {
        // The page stack's geometry leaves out the tab bar.
        if (auto* pages = tabs->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly))
            client = pages->geometry();
    } else if (auto* panel = dynamic_cast<TCustomPanel*>(p)) {
        // The same inset is taken from all four sides.
        const int inset = panel->ClientInset();
        client = p->rect().adjusted(inset, inset, -inset, -inset);
    }
    share_.CalculateSize(AreaOf(client), AreaOf(geometry()));
}

void TVXSplitter::ReadSize()
{
    // The length along the moving axis only.
    share_.Size = BarHorizontal() ? height() : width();
}

void TVXSplitter::ApplySize()
{
    const int s = share_.Size;
    // An unchanged length skips the resize and the parent's realignment; the button is refreshed
    // either way.
    if (BarHorizontal() ? height() != s : width() != s) {
        if (BarHorizontal())
            resize(width(), s);
        else
            resize(s, height());
        AlignControls(parentWidget());
    }
    SetButtonSize();
}

void TVXSplitter::SetButtonSize()
{
    if (!CollapseSpeedButton) return;
    const SplitterArea r =
        SplitterShare::ButtonRect(Kind(), SplitterWidth(), buttonWidth_, width(), height());
    CollapseSpeedButton->setGeometry(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
    // The arrow points where a click moves the bar.
    const bool c = Collapsed();
    // The default is only for a kind not listed.
    Qt::ArrowType arrow = Qt::LeftArrow;
    switch (Kind()) {
    case TVXSplitterType::splkLeft:
        arrow = c ? Qt::RightArrow : Qt::LeftArrow;
        break;
    case TVXSplitterType::splkRight:
        arrow = c ? Qt::LeftArrow : Qt::RightArrow;
        break;
    case TVXSplitterType::splkTop:
        arrow = c ? Qt::DownArrow : Qt::UpArrow;
        break;
    case TVXSplitterType::splkBottom:
        arrow = c ? Qt::UpArrow : Qt::DownArrow;
        break;
    }
    CollapseSpeedButton->setArrowType(arrow);
}

void TVXSplitter::FixControl()
{
    // A splkLeft splitter gets its slider on the right.
    SetAlign(slider_, InnerEdge(Kind()));
}

void TVXSplitter::FixCursor()
{
    const int w = SplitterWidth();
    // Only the thickness on the moving axis is set; alignment stretches the other length.
    if (BarHorizontal())
        slider_->resize(slider_->width(), w);
    else
        slider_->resize(w, slider_->height());
    AlignControls(this);
    if (autoSelectCursor_)
        slider_->setCursor(BarHorizontal() ? Qt::SplitVCursor : Qt::SplitHCursor);
}

void TVXSplitter::FixAlign()
{
    switch (GetAlign(this)) {
    case TAlign::alTop:
        share_.Kind = TVXSplitterType::splkTop;
        break;
    case TAlign::alBottom:
        share_.Kind = TVXSplitterType::splkBottom;
        break;
    case TAlign::alRight:
        share_.Kind = TVXSplitterType::splkRight;
        break;
    case TAlign::alLeft:
        share_.Kind = TVXSplitterType::splkLeft;
        break;
    default:
        // Any other alignment is forced back to left, and LastAlign follows so CheckAlign does not
        // fire again.
        share_.Kind = TVXSplitterType::splkLeft;
        SetAlign(this, TAlign::alLeft);
        LastAlign = TAlign::alLeft;
        break;
    }
    FixCursor();
}

void TVXSplitter::CheckAlign()
{
    const TAlign a = GetAlign(this);
    if (a == LastAlign) return;
    LastAlign = a;
    FixAlign();
    FixControl();
}

// The posted follow-up of a parent resize or a move: the size from the share in
// the newly measured area. A bottom or right splitter whose far edge did not
// move has nothing to do.
void TVXSplitter::WmInternal()
{
    if (!HookedParent) return;
    const TAlign a = GetAlign(this);
    // A bottom or right splitter compares its far edge with the last one seen; top and left
    // splitters always go on.
    if (a == TAlign::alBottom) {
        const int edge = y() + height();
        if (edge == LastBottomEdge) return;
        LastBottomEdge = edge;
    } else if (a == TAlign::alRight) {
        const int edge = x() + width();
        if (edge == LastRightEdge) return;
        LastRightEdge = edge;
    }
    GetParentSize();
    // ReadSize before SplitterResize, so a collapsed splitter keeps its current length.
    ReadSize();
    share_.SplitterResize();
    ApplySize();
}

// Sizes of the watched parent are followed by every splitter of the window;
// the parent's own layout is redone by its align helper on the same resize.
void TVXSplitter::OnOwnerSendMessage(TVXMessageHook*, TMessage& Message)
{
    if (Message.Msg == WM_SIZE) {
        // Posted to every splitter under the top-level window, not only this one.
        PostResizeToSplitters(window());
    } else if (Message.Msg == WM_SHOWWINDOW) {
        CheckAlign();
        // When the parent is shown, the alignment is checked and this splitter posts its own
        // update.
        PostMessage(this, WM_SPLITTERINTERNAL);
    }
}

int TVXSplitter::MovingCoordinate(QPoint screen) const
{
    return BarHorizontal() ? screen.y() : screen.x();
}

BarStop TVXSplitter::CurrentStop() const
{
    const QWidget* p = parentWidget();
    // Without a parent the screen position is used as it is.
    const QPoint local = p ? p->mapFromGlobal(BarPosition) : BarPosition;
    return share_.GetPoint(MovingCoordinate(local));
}

void TVXSplitter::ControlMouseDown(QObject*, TMouseButton Button, TShiftState, int X, int Y)
{
    if (Button != TMouseButton::mbLeft) return;
    GetParentSize();
    dragging_ = true;
    barMoved_ = false;
    // The bar starts at the slider's top-left in screen coordinates; a drag changes only its
    // moving-axis coordinate.
    BarPosition = slider_->mapToGlobal(QPoint(0, 0));
    LastMouse = slider_->mapToGlobal(QPoint(X, Y));
    DrawSplitter();
    vShowHint(X, Y);
    // A drag that collapses sets Collapsed directly, so this is the share a later expand restores.
    share_.SavedPromile = share_.Promile;
}

void TVXSplitter::ControlMouseMove(QObject*, TShiftState, int X, int Y)
{
    const QPoint mouse = slider_->mapToGlobal(QPoint(X, Y));
    if (dragging_ && mouse != LastMouse) {
        // Only a change on the moving axis moves the bar; other motion just refreshes the hint.
        const bool moved = MovingCoordinate(mouse) != MovingCoordinate(LastMouse);
        HideHint();
        if (moved) EraseSplitter();
        if (BarHorizontal())
            BarPosition.setY(mouse.y());
        else
            BarPosition.setX(mouse.x());
        if (moved) {
            barMoved_ = true;
            DrawSplitter();
            if (resizeStyle_ == TResizeStyle::rsUpdate) {
                ResizeToSplitter();
                // With rsUpdate each step is applied at once; the bar goes back to the slider's
                // new place and barMoved_ clears, so the release does not apply it again.
                BarPosition = slider_->mapToGlobal(QPoint(0, 0));
                barMoved_ = false;
            }
        }
        vShowHint(X, Y);
    }
    // Updated on every move, dragging or not.
    LastMouse = mouse;
}

void TVXSplitter::ControlMouseUp(QObject*, TMouseButton Button, TShiftState, int, int)
{
    if (Button != TMouseButton::mbLeft || !dragging_) return;
    HideHint();
    EraseSplitter();
    // A bar that was not moved since the last resize leaves the size alone: the
    // bar sits inside the panel's border, so re-applying it would shrink the panel.
    if (barMoved_) ResizeToSplitter();
    dragging_ = false;
    barMoved_ = false;
}

void TVXSplitter::OnButtonClick()
{
    // The button toggles through the same ReadSize and ApplySize path as the property.
    SetCollapsed(!Collapsed());
}

void TVXSplitter::ResizeToSplitter()
{
    const QWidget* p = parentWidget();
    const QPoint local = p ? p->mapFromGlobal(BarPosition) : BarPosition;
    ReadSize();
    share_.ResizeToSplitter(MovingCoordinate(local));
    ApplySize();
}

void TVXSplitter::DrawSplitter()
{
    // Only the line and pattern styles draw a rubber bar.
    if (resizeStyle_ != TResizeStyle::rsLine && resizeStyle_ != TResizeStyle::rsPattern) return;
    QWidget* p = parentWidget();
    if (!p) return;
    if (!rubberBar_)
        rubberBar_ = new RubberBarWidget(p, resizeStyle_ == TResizeStyle::rsPattern); // child of p
    const QPoint local = p->mapFromGlobal(BarPosition);
    const BarStop s = CurrentStop();
    // The moving coordinate comes from GetPoint, so the rubber bar shows the limited or collapse
    // position; the other coordinate comes from BarPosition.
    const QPoint at =
        BarHorizontal() ? QPoint(local.x(), s.Coordinate) : QPoint(s.Coordinate, local.y());
    rubberBar_->setGeometry(QRect(at, slider_->size()));
    rubberBar_->show();
    rubberBar_->raise();
}

void TVXSplitter::EraseSplitter()
{
    if (rubberBar_) rubberBar_->hide();
}

void TVXSplitter::vShowHint(int X, int Y)
{
    if (!showPercentHint_) return;
    QWidget* p = parentWidget();
    if (!p) return;
    HideHint();
    const QPoint origin = p->mapToGlobal(QPoint(0, 0));
    const QPoint mouse = slider_->mapToGlobal(QPoint(X, Y));
    const SplitterArea& pr = share_.ParentRect;
    // On the cross axis the hint follows the mouse within the area; on the moving axis it is
    // placed just past the allowed bar position.
    int hx = std::max(std::min(mouse.x() - origin.x() - pr.Left, share_.AvailableWidth), pr.Left);
    int hy = std::max(std::min(mouse.y() - origin.y() - pr.Top, share_.AvailableHeight), pr.Top);
    const BarStop s = CurrentStop();
    if (BarHorizontal())
        hy = s.Coordinate + SplitterWidth();
    else
        hx = s.Coordinate + SplitterWidth();
    const QString text = QString::fromStdString(share_.HintText(s));

    // A new label on each call, after HideHint deleted the previous one; as a tool-tip window it
    // is placed in screen coordinates.
    HintWindow = new QLabel(this, Qt::ToolTip | Qt::FramelessWindowHint); // child of the splitter
    HintWindow->setText(text);
    HintWindow->setMargin(0);
    HintWindow->setAlignment(Qt::AlignCenter);
    HintWindow->setAutoFillBackground(true);
    const QFontMetrics fm(HintWindow->font());
    // The hint's size is its text plus a small padding, shifted by hintX_ and hintY_.
    const QRect r(origin.x() + hx + hintX_, origin.y() + hy + hintY_,
                  fm.horizontalAdvance(text) + 4, fm.height() + 2);
    HintWindow->setGeometry(r);
    HintWindow->show();
}

void TVXSplitter::HideHint()
{
    // Deleting a null pointer does nothing, so this is harmless with no hint showing.
    delete HintWindow.data();
}

void PostResizeToSplitters(QWidget* control)
{
    if (!control) return;
    // Visits every descendant widget depth first, the children of a splitter included.
    for (QObject* o : control->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w) continue;
        if (dynamic_cast<TVXSplitter*>(w)) PostMessage(w, WM_SPLITTERINTERNAL);
        PostResizeToSplitters(w);
    }
}
