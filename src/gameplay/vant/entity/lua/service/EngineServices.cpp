#include "gameplay/vant/entity/lua/service/LogService.h"

#include "gameplay/vant/entity/lua/service/AnimationService.h"
#include "gameplay/vant/entity/lua/service/CameraService.h"
#include "gameplay/vant/entity/lua/service/ConsoleService.h"
#include "gameplay/vant/entity/lua/service/EffectService.h"
#include "gameplay/vant/entity/lua/service/EntityService.h"
#include "gameplay/vant/entity/lua/service/FindService.h"
#include "gameplay/vant/entity/lua/service/GameStreamingService.h"
#include "gameplay/vant/entity/lua/service/SoundService.h"

namespace Vant {

LogService::LogService() = default;

LogService::~LogService() = default;

FindService::FindService() = default;

FindService::~FindService() = default;

EntityService::EntityService() = default;

EntityService::~EntityService() = default;

ConsoleService::ConsoleService() = default;

ConsoleService::~ConsoleService() = default;

EffectService::EffectService() = default;

EffectService::~EffectService() = default;

SoundService::SoundService() = default;

SoundService::~SoundService() = default;

AnimationService::AnimationService() = default;

AnimationService::~AnimationService() = default;

CameraService::CameraService() = default;

CameraService::~CameraService() = default;

GameStreamingService::GameStreamingService(GameStreamingSystem* streaming) : m_streaming(streaming) {}

GameStreamingService::~GameStreamingService() = default;

} // namespace Vant
