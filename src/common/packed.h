// Records stored in files are packed little-endian structs read and written
// whole. This header holds what every such record header needs.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little,
              "records are stored in the host's byte order, which must be little-endian");

// offsetof on our packed plain structs is well defined in practice; GCC warns
// only for non-standard-layout types, which none of the records are.
#define VLM2_CHECK_OFFSET(type, field, offset) \
    static_assert(offsetof(type, field) == (offset), #type "::" #field " is not at " #offset)
