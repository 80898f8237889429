-- Sparkles bursting out from points won: a quick ring of light that slows and fades within
-- a second.
ParticlesPerSecond = NewParticleGenerator()
local stopSpawning = NewTimeout(120)
local finish = NewTimeout(1100)

function Init()
  SetTexture("sparkle")
  SetBlendMode(kBlendAdditive, 0)
  SetNumParticles(24)
end

function Update(ms)
  if finish(ms) then
    SetDone()
  end
  local n = ParticlesPerSecond(200, ms)
  if not stopSpawning(ms) then
    InitPosition("vRadius", 6, Vec3(0, 0, 0))
    InitVelocity("vRange", Vec3(-110, -110, 0), Vec3(110, 70, 0))
    InitScale("fRange", 0.3, 0.7)
    InitColor("cRange", Color(1, 0.85, 0.45, 1), Color(1, 0.95, 0.75, 1))
    CreateParticles(n)
  end
  Do("move")
  Gravity(120)
  DoAge("iAge")
  DoColor("cFade", Color(1, 0.9, 0.6, 1), 500, Color(1, 0.9, 0.6, 0))
  Do("expire", 800)
end
