#include "platform/ui/qt/x11_window_info.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <chrono>
#include <cstdint>

#include "platform/ui/qt/frame_geometry.h"
#include "platform/ui/qt/x11_frame_extents.h"
#include "platform/ui/qt/x11_geometry.h"

namespace ui::qt {
namespace {

// Long enough for a window manager on a loaded machine, short enough not to be noticed.
constexpr std::chrono::milliseconds kWindowManagerAnswerTimeout{300};

xcb_connection_t* QtConnection()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

// The server and the window manager count device pixels.
int Logical(const QWidget& widget, int device_pixels)
{
    return ToLogicalPixels(device_pixels, widget.windowHandle()->devicePixelRatio());
}

}  // namespace

std::optional<Margins> AskWindowManagerForFrameExtents(QWidget& widget,
                                                       const std::function<void()>& meanwhile)
{
    xcb_connection_t* connection = QtConnection();
    if (connection == nullptr) return std::nullopt;
    const auto answer = RequestFrameExtents(static_cast<std::uint32_t>(widget.winId()), connection,
                                            kWindowManagerAnswerTimeout, meanwhile);
    if (!answer) return std::nullopt;
    return Margins{Logical(widget, answer->left), Logical(widget, answer->top),
                   Logical(widget, answer->right), Logical(widget, answer->bottom)};
}

std::optional<QRect> ServerClientArea(QWidget& widget)
{
    xcb_connection_t* connection = QtConnection();
    if (connection == nullptr) return std::nullopt;
    const auto server = ServerGeometry(connection, static_cast<std::uint32_t>(widget.winId()));
    if (!server) return std::nullopt;
    return QRect(Logical(widget, server->x()), Logical(widget, server->y()), Logical(widget, server->width()),
                 Logical(widget, server->height()));
}

bool WaitUntilMapped(QWidget& widget, std::chrono::milliseconds timeout)
{
    xcb_connection_t* connection = QtConnection();
    return connection != nullptr &&
           WaitUntilViewable(connection, static_cast<std::uint32_t>(widget.winId()), timeout);
}

}  // namespace ui::qt
