/*
 * Registers the form factor's Width, Height and Devices so the stored layout can set them; the
 * setters store the values as given.
 */
#include "platform/ui/form_factor.h"

#include <array>

#include "platform/rtl/components/class_info.h"

namespace ui {

namespace {
// dkDesktop is the only device name the layout can set.
const std::array<rtl::EnumName<TDeviceKind>, 1> kDeviceNames{{{u"dkDesktop", dkDesktop}}};
}  // namespace

const rtl::TClassInfo& TFormFactor::StaticClass()
{
    static const rtl::TClassInfo info{
        .name = u"TFormFactor",
        .parent = &rtl::TPersistent::StaticClass,
        .properties = {
            rtl::IntegerProperty(u"Width", &TFormFactor::SetWidth),
            rtl::IntegerProperty(u"Height", &TFormFactor::SetHeight),
            rtl::SetProperty<TFormFactor, TDeviceKind>(u"Devices", &TFormFactor::SetDevices, kDeviceNames)}};
    return info;
}

}  // namespace ui
