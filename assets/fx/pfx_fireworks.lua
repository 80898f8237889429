-- Fireworks over the whole room for the end of a venue: bursts of coloured stars and
-- sparkles across the sky for about four seconds, falling as they fade.
ParticlesPerSecond = NewParticleGenerator()
local stopSpawning = NewTimeout(3200)
local finish = NewTimeout(5000)

function Init()
  SetTexture("star")
  SetTexture("sparkle", true)
  SetBlendMode(kBlendNormal, 0)
  SetBlendMode(kBlendAdditive, 1)
  SetNumParticles(300)
end

function Update(ms)
  if finish(ms) then
    SetDone()
  end
  local n = ParticlesPerSecond(120, ms)
  if not stopSpawning(ms) then
    InitPosition("vRange", Vec3(-320, -180, 0), Vec3(320, 60, 0))
    InitVelocity("vRange", Vec3(-120, -160, 0), Vec3(120, 40, 0))
    InitFrame("iRange", 0, 1)
    InitScale("fRange", 0.4, 1.0)
    InitColor("cRange", Color(0.85, 0.4, 0.48, 1), Color(0.9, 0.95, 0.55, 1))
    CreateParticles(n)
  end
  Do("move")
  Gravity(160)
  DoAge("iAge")
  DoColor("cFade", Color(1, 1, 1, 1), 900, Color(1, 1, 1, 1), 500, Color(1, 1, 1, 0))
  Do("expire", 1400)
end
