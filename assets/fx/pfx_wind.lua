-- A gust over the terrace: paper napkins fluttering sideways across a spot, tumbling, for
-- as long as the gust lasts.
ParticlesPerSecond = NewParticleGenerator()

function Init()
  SetTexture("confetti")
  SetBlendMode(kBlendNormal, 0)
  SetNumParticles(40)
end

function Update(ms)
  local n = ParticlesPerSecond(10, ms)
  InitPosition("vRange", Vec3(-60, -30, 0), Vec3(-40, 20, 0))
  InitVelocity("vRange", Vec3(60, -20, 0), Vec3(110, 10, 0))
  InitScale("fRange", 0.5, 0.8)
  InitColor(Color(1, 0.98, 0.94, 1))
  CreateParticles(n)
  Do("move")
  DoAge("iAge")
  DoUp("vRotate", 1, 3)
  DoUp("vOscillate", Vec3(0, 1, 0), Vec3(0, 0.8, 0), 400)
  DoColor("cFade", Color(1, 0.98, 0.94, 1), 1200, Color(1, 0.98, 0.94, 0))
  Do("expire", 1600)
end
