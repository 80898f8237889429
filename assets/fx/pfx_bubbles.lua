-- Champagne bubbles rising and popping: small pale-gold glows that wobble up and vanish
-- within two seconds.
ParticlesPerSecond = NewParticleGenerator()
local stopSpawning = NewTimeout(900)
local finish = NewTimeout(2400)

function Init()
  SetTexture("glow")
  SetBlendMode(kBlendAdditive, 0)
  SetNumParticles(50)
end

function Update(ms)
  if finish(ms) then
    SetDone()
  end
  local n = ParticlesPerSecond(50, ms)
  if not stopSpawning(ms) then
    InitPosition("vRange", Vec3(-20, -4, 0), Vec3(20, 4, 0))
    InitVelocity("vRange", Vec3(-10, -90, 0), Vec3(10, -50, 0))
    InitScale("fRange", 0.2, 0.45)
    InitColor(Color(1, 0.93, 0.66, 1))
    CreateParticles(n)
  end
  Do("move")
  DoAge("iAge")
  DoUp("vOscillate", Vec3(0, -1, 0), Vec3(0.6, 0, 0), 500)
  DoColor("cFade", Color(1, 0.93, 0.66, 1), 1000, Color(1, 0.93, 0.66, 0))
  Do("expire", 1400)
end
