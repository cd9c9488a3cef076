// Feeds arbitrary bytes to the stream reader: it must load them or raise one of its errors,
// never read out of bounds, crash, leak, or leave a half-read component with the form.

#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/rtl/components/stream_reader.h"
#include "tests/rtl/components/test_components.h"

using namespace test_components;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    {
        TForm1 form;
        try {
            rtl::ReadRootComponent(std::span(data, size), form);
        } catch (const rtl::EFilerError&) {  // EReadError, EClassNotFound
        } catch (const rtl::EPropertyError&) {
        }
        if (LiveInstances() != 1 + static_cast<int>(form.ComponentCount())) std::abort();
        for (const TComponent* field :
             {static_cast<const TComponent*>(form.Label1), static_cast<const TComponent*>(form.Label2),
              static_cast<const TComponent*>(form.Timer1)})
            if (field != nullptr && field->Owner() != &form) std::abort();
    }
    if (LiveInstances() != 0) std::abort();
    Journal().clear();
    return 0;
}
