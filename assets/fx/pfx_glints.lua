-- Glints on a spill: small cool sparkles flickering over a patch of floor for as long as the
-- spill lies there.
ParticlesPerSecond = NewParticleGenerator()

function Init()
  SetTexture("sparkle")
  SetBlendMode(kBlendAdditive, 0)
  SetNumParticles(30)
end

function Update(ms)
  local n = ParticlesPerSecond(14, ms)
  InitPosition("vRange", Vec3(-34, -10, 0), Vec3(34, 10, 0))
  InitVelocity("vRange", Vec3(0, 0, 0), Vec3(0, 0, 0))
  InitScale("fRange", 0.3, 0.6)
  InitColor(Color(0.7, 0.9, 1, 1))
  CreateParticles(n)
  DoAge("iAge")
  DoColor("cFade", Color(0.7, 0.9, 1, 0), 300, Color(0.7, 0.9, 1, 1), 500, Color(0.7, 0.9, 1, 0))
  Do("expire", 800)
end
