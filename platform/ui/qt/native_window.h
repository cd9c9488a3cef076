#pragma once
// A native window over a Qt top-level widget: carries out the framework's requests and
// reports what the window system did, never from inside a request.

#include <QRect>

#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/backend.h"
#include "platform/ui/qt/backend_context.h"
#include "platform/ui/qt/text_glyphs.h"
#include "platform/ui/qt/window_widget.h"

namespace ui::qt {

class QtNativeWindow final : public NativeWindow, private WidgetListener {
public:
    QtNativeWindow(WindowEvents& events, std::shared_ptr<BackendContext> context);
    ~QtNativeWindow() override;

    void SetTitle(const UnicodeString& title) override;
    void SetFrame(Rect frame) override;
    Rect Frame() const override { return frame_; }
    Margins FrameExtents() const override;
    void Show() override;
    void Hide() override;
    void Invalidate() override { widget_->update(); }
    void InvalidateText(const TextRun& before, const TextRun& after) override;
    std::vector<Rect> ScreenAreas() const override;

private:
    void OnCloseRequested() override;
    void OnKeyPressed(const KeyStroke& stroke) override;
    void OnPaint(QPainter& painter, const QRegion& dirty) override;
    void OnGeometryChanged() override;
    void OnMapped() override;
    void OnDecorationMayChange() override;
    void OnRequestOverdue() override;
    void RunFrameCheck() override;

    class RequestScope;

    bool MayCallBack() const { return requests_running_ == 0 && !context_->quitting; }
    QRect CurrentClientArea() const;
    void Place(const QRect& client);
    void AwaitPlacement(const QRect& client);
    void ScheduleFrameCheck();
    bool CorrectPlacement(const Margins& real);

    WindowEvents& events_;
    std::shared_ptr<BackendContext> context_;
    std::unique_ptr<WindowWidget> widget_;
    GlyphPlacements glyph_placements_;

    Rect frame_;                          // as last requested or reported
    std::optional<Margins> placed_with_;  // the decoration assumed when frame_ was last requested
    // A placement the window system has not carried out yet: until it has (or has plainly
    // declined, after a while), what it shows meanwhile is its past, not news.
    std::optional<QRect> awaited_client_;
    bool shown_ = false;
    // X11: the window manager has mapped, and so framed, the window: from then on Qt's frame
    // margins are the truth. Before that they are guesses and nothing is reported.
    bool framed_ = false;
    bool placement_checked_ = false;
    int requests_running_ = 0;
    bool change_during_request_ = false;
    bool check_scheduled_ = false;

    // The window manager's answer before the window is framed, asked at most once.
    mutable bool asked_window_manager_ = false;
    mutable std::optional<Margins> announced_extents_;
};

}  // namespace ui::qt
