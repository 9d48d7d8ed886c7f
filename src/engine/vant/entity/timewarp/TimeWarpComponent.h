#pragma once

namespace Vant {

class TypeRegistry;

// A timed slow-motion effect with its picture changes, faded in and out. The colour values are
// targets; 1 leaves brightness, contrast, bloom and the world's speed unchanged.
struct TimeWarpComponent {
    float desaturation = 0.0f;
    float red_tone = 0.0f;
    float brightness = 1.0f;
    float contrast = 1.0f;
    float bloom_scale = 1.0f;
    float time_factor = 1.0f;
    float duration = 0.0f;
    float fade_in_time = 0.0f;
    float fade_out_time = 0.0f;
    float delay = 0.0f;
    // Real seconds since the effect started counting; the time warp system advances it.
    float timer = 0.0f;
};

// Files the component's record with its eleven fields, once. Queued at static initialisation.
void RegisterTimeWarpComponentType(TypeRegistry& registry);

} // namespace Vant
