// Written by tools/make_art (tools/art/equipment.py): the built-in pro roster of invented players. Do
// not edit.
export const PRO_EQUIPMENT_PLAYERS = [
    {
        "id": "mari",
        "name": "Mari",
        "team": "Emberline Rangers",
        "portrait": "assets/equipment/portrait-d7f80e0ece89.png",
        "sourceUrl": "https://players.kavrion.example/mari",
        "sourceUpdatedAt": "2026-07-02",
        "verifiedAt": "2026-10-01T09:30:00+08:00",
        "gear": [
            {
                "category": "mouse",
                "name": "ASUS ROG Harpe Ace 2",
                "image": "assets/equipment/gear-7e39e658aa7f.png"
            },
            {
                "category": "keyboard",
                "name": "Wooting 60HE+",
                "image": "assets/equipment/gear-fbdd0555a46d.png"
            },
            {
                "category": "display",
                "name": "AOC Q25G4S",
                "image": "assets/equipment/gear-1e4824c881b0.png"
            },
            {
                "category": "headphones",
                "name": "ASUS ROG Delta II",
                "image": "assets/equipment/gear-20f585c2ab20.png"
            }
        ]
    },
    {
        "id": "elja",
        "name": "Elja",
        "team": "Lumen Foxes",
        "portrait": "assets/equipment/portrait-bf999df4ecd3.png",
        "sourceUrl": "https://players.kavrion.example/elja",
        "sourceUpdatedAt": "2026-06-10",
        "verifiedAt": "2026-10-01T09:30:00+08:00",
        "gear": [
            {
                "category": "mouse",
                "name": "ASUS ROG Harpe Ace 2",
                "image": "assets/equipment/gear-7e39e658aa7f.png"
            },
            {
                "category": "keyboard",
                "name": "Pulsar PCMK 3",
                "image": "assets/equipment/gear-07ac3d1f25b1.png"
            },
            {
                "category": "display",
                "name": "ZOWIE XL2566K",
                "image": "assets/equipment/gear-5e7178776478.png"
            },
            {
                "category": "headphones",
                "name": "Razer BlackShark V3 Pro Green",
                "image": "assets/equipment/gear-459c926ed000.png"
            },
            {
                "category": "headphones",
                "name": "ASUS ROG Delta II",
                "image": "assets/equipment/gear-20f585c2ab20.png"
            }
        ]
    },
    {
        "id": "shiri",
        "name": "Shiri",
        "team": "Ironleaf Wardens",
        "portrait": "assets/equipment/portrait-00c964fe3d78.png",
        "sourceUrl": "https://players.kavrion.example/shiri",
        "sourceUpdatedAt": "2026-09-16",
        "verifiedAt": "2026-10-01T09:30:00+08:00",
        "gear": [
            {
                "category": "mouse",
                "name": "ASUS ROG Harpe Ace 2",
                "image": "assets/equipment/gear-7e39e658aa7f.png"
            },
            {
                "category": "keyboard",
                "name": "SteelSeries Apex Pro TKL Gen 3",
                "image": "assets/equipment/gear-057a1a3608d6.png"
            },
            {
                "category": "display",
                "name": "ZOWIE XL2546K",
                "image": "assets/equipment/gear-9cdd003cde0b.png"
            },
            {
                "category": "headphones",
                "name": "Shure SE215 Clear",
                "image": "assets/equipment/gear-88672e87f0c2.png"
            }
        ]
    },
    {
        "id": "maarkna",
        "name": "Maarkna",
        "team": "Ashfall Wardens",
        "portrait": "assets/equipment/portrait-85aa263a71e5.png",
        "sourceUrl": "https://players.kavrion.example/maarkna",
        "sourceUpdatedAt": "2026-07-11",
        "verifiedAt": "2026-10-01T09:30:00+08:00",
        "gear": [
            {
                "category": "mouse",
                "name": "Fnatic x Lamzu Thorn",
                "image": "assets/equipment/gear-9b7646f679ae.png"
            },
            {
                "category": "keyboard",
                "name": "Wooting 80HE",
                "image": "assets/equipment/gear-39a216a02464.png"
            },
            {
                "category": "headphones",
                "name": "SONY INZONE E9",
                "image": "assets/equipment/gear-3f09422a0b07.png"
            }
        ]
    },
    {
        "id": "vofi",
        "name": "Vofi",
        "team": "Frostgate Wardens",
        "portrait": "assets/equipment/portrait-a0f2fc440127.png",
        "sourceUrl": "https://players.kavrion.example/vofi",
        "sourceUpdatedAt": "2026-06-14",
        "verifiedAt": "2026-10-01T09:30:00+08:00",
        "gear": [
            {
                "category": "mouse",
                "name": "ASUS ROG Harpe Ace 2",
                "image": "assets/equipment/gear-7e39e658aa7f.png"
            },
            {
                "category": "keyboard",
                "name": "IQUNIX EZ63 HE",
                "image": "assets/equipment/gear-3b4f7f8821d9.png"
            },
            {
                "category": "display",
                "name": "AOC Q25G4S",
                "image": "assets/equipment/gear-1e4824c881b0.png"
            },
            {
                "category": "headphones",
                "name": "ASUS ROG Delta II",
                "image": "assets/equipment/gear-20f585c2ab20.png"
            }
        ]
    },
    {
        "id": "tequana",
        "name": "Tequana",
        "team": "Northwind Vipers",
        "portrait": "assets/equipment/portrait-b81290972a9c.png",
        "sourceUrl": "https://players.kavrion.example/tequana",
        "sourceUpdatedAt": "2026-06-22",
        "verifiedAt": "2026-10-01T09:30:00+08:00",
        "gear": [
            {
                "category": "mouse",
                "name": "VAXEE NP-01 Ergo Gray (Unreleased)",
                "image": "assets/equipment/gear-93ea487999cb.png"
            },
            {
                "category": "keyboard",
                "name": "ASUS ROG Falchion Ace 75 HE",
                "image": "assets/equipment/gear-126c03aaafec.png"
            },
            {
                "category": "display",
                "name": "ZOWIE XL2566X+",
                "image": "assets/equipment/gear-1c069da72f31.png"
            },
            {
                "category": "headphones",
                "name": "HyperX Cloud III Wireless",
                "image": "assets/equipment/gear-286454495d75.png"
            }
        ]
    },
    {
        "id": "miyuvo",
        "name": "Miyuvo",
        "team": "Frostgate Owls",
        "portrait": "assets/equipment/portrait-c1bfaac590ce.png",
        "sourceUrl": "https://players.kavrion.example/miyuvo",
        "sourceUpdatedAt": "2026-08-27",
        "verifiedAt": "2026-10-01T09:30:00+08:00",
        "gear": [
            {
                "category": "mouse",
                "name": "Razer Viper V3 Pro Green",
                "image": "assets/equipment/gear-5bba15dc77d9.png"
            },
            {
                "category": "keyboard",
                "name": "Logitech G Pro X TKL RAPID",
                "image": "assets/equipment/gear-06cb60aa9250.png"
            },
            {
                "category": "display",
                "name": "AOC Q25G4S",
                "image": "assets/equipment/gear-1e4824c881b0.png"
            },
            {
                "category": "headphones",
                "name": "Moondrop Blessing 3",
                "image": "assets/equipment/gear-fe0097793978.png"
            }
        ]
    },
    {
        "id": "risoltor",
        "name": "Risoltor",
        "team": "Tidebreak Sparrows",
        "portrait": "assets/equipment/portrait-b9fbb275dda9.png",
        "sourceUrl": "https://players.kavrion.example/risoltor",
        "sourceUpdatedAt": "2026-09-23",
        "verifiedAt": "2026-10-01T09:30:00+08:00",
        "gear": [
            {
                "category": "mouse",
                "name": "ATK Dragonfly A9 Air",
                "image": "assets/equipment/gear-bd2bf63bdec3.png"
            },
            {
                "category": "keyboard",
                "name": "IQUNIX EZ63 HE",
                "image": "assets/equipment/gear-3b4f7f8821d9.png"
            },
            {
                "category": "display",
                "name": "SONY INZONE M10S",
                "image": "assets/equipment/gear-58de860c1ca2.png"
            },
            {
                "category": "headphones",
                "name": "HyperX Cloud Earbuds",
                "image": "assets/equipment/gear-758927b78179.png"
            },
            {
                "category": "headphones",
                "name": "ASUS ROG Delta II",
                "image": "assets/equipment/gear-20f585c2ab20.png"
            }
        ]
    },
    {
        "id": "lunroja",
        "name": "Lunroja",
        "team": "Lumen Owls",
        "portrait": "assets/equipment/portrait-72a39a1d1624.png",
        "sourceUrl": "https://players.kavrion.example/lunroja",
        "sourceUpdatedAt": "2026-06-02",
        "verifiedAt": "2026-10-01T09:30:00+08:00",
        "gear": [
            {
                "category": "mouse",
                "name": "ASUS ROG Harpe Ace 2",
                "image": "assets/equipment/gear-7e39e658aa7f.png"
            },
            {
                "category": "keyboard",
                "name": "IQUNIX EZ63 HE",
                "image": "assets/equipment/gear-3b4f7f8821d9.png"
            },
            {
                "category": "display",
                "name": "Alienware AW2523HF",
                "image": "assets/equipment/gear-fe848e58b513.png"
            },
            {
                "category": "headphones",
                "name": "Razer BlackShark V3 Pro",
                "image": "assets/equipment/gear-96173bcde950.png"
            }
        ]
    },
    {
        "id": "solnox",
        "name": "Solnox",
        "team": "Emberline Vipers",
        "portrait": "assets/equipment/portrait-69d2d5aaaab1.png",
        "sourceUrl": "https://players.kavrion.example/solnox",
        "sourceUpdatedAt": "2026-06-12",
        "verifiedAt": "2026-10-01T09:30:00+08:00",
        "gear": [
            {
                "category": "mouse",
                "name": "ASUS ROG Harpe Ace 2",
                "image": "assets/equipment/gear-7e39e658aa7f.png"
            },
            {
                "category": "keyboard",
                "name": "VGN Flash 75HE",
                "image": "assets/equipment/gear-5e791ba1017a.png"
            },
            {
                "category": "display",
                "name": "ZOWIE XL2540K",
                "image": "assets/equipment/gear-b63321c4c4b6.png"
            },
            {
                "category": "headphones",
                "name": "ASUS ROG Delta II",
                "image": "assets/equipment/gear-20f585c2ab20.png"
            }
        ]
    },
    {
        "id": "shinox",
        "name": "Shinox",
        "team": "Tidebreak Owls",
        "portrait": "assets/equipment/portrait-73ebad1cd149.png",
        "sourceUrl": "https://players.kavrion.example/shinox",
        "sourceUpdatedAt": "2026-06-11",
        "verifiedAt": "2026-10-01T09:30:00+08:00",
        "gear": [
            {
                "category": "mouse",
                "name": "Fnatic x Lamzu Thorn",
                "image": "assets/equipment/gear-9b7646f679ae.png"
            },
            {
                "category": "keyboard",
                "name": "ASUS ROG Falchion Ace 75 HE",
                "image": "assets/equipment/gear-126c03aaafec.png"
            },
            {
                "category": "display",
                "name": "AOC Q25G4S",
                "image": "assets/equipment/gear-1e4824c881b0.png"
            },
            {
                "category": "headphones",
                "name": "HyperX Cloud III Wireless",
                "image": "assets/equipment/gear-286454495d75.png"
            }
        ]
    },
    {
        "id": "bexel",
        "name": "Bexel",
        "team": "Northwind Foxes",
        "portrait": "assets/equipment/portrait-3d55c4eee0fa.png",
        "sourceUrl": "https://players.kavrion.example/bexel",
        "sourceUpdatedAt": "2026-07-20",
        "verifiedAt": "2026-10-01T09:30:00+08:00",
        "gear": [
            {
                "category": "mouse",
                "name": "ASUS ROG Harpe Ace 2",
                "image": "assets/equipment/gear-7e39e658aa7f.png"
            },
            {
                "category": "keyboard",
                "name": "ASUS ROG Falchion Ace 75 HE",
                "image": "assets/equipment/gear-126c03aaafec.png"
            },
            {
                "category": "headphones",
                "name": "Shure SE215 Clear",
                "image": "assets/equipment/gear-88672e87f0c2.png"
            }
        ]
    },
    {
        "id": "zenma",
        "name": "Zenma",
        "team": "Northwind Vipers",
        "portrait": "assets/equipment/portrait-1c781508d4cd.png",
        "sourceUrl": "https://players.kavrion.example/zenma",
        "sourceUpdatedAt": "2026-09-09",
        "verifiedAt": "2026-10-01T09:30:00+08:00",
        "gear": [
            {
                "category": "mouse",
                "name": "G-Wolves Hati S+ 4K",
                "image": "assets/equipment/gear-7c1795256c29.png"
            },
            {
                "category": "keyboard",
                "name": "ASUS ROG Falchion Ace 75 HE",
                "image": "assets/equipment/gear-126c03aaafec.png"
            },
            {
                "category": "display",
                "name": "ASUS TUF VG279QM",
                "image": "assets/equipment/gear-75b351f9c678.png"
            },
            {
                "category": "headphones",
                "name": "Moondrop Blessing 3",
                "image": "assets/equipment/gear-fe0097793978.png"
            }
        ]
    },
    {
        "id": "yuarkdex",
        "name": "Yuarkdex",
        "team": "Northwind Lancers",
        "portrait": "assets/equipment/portrait-b323bb2f6bf3.png",
        "sourceUrl": "https://players.kavrion.example/yuarkdex",
        "sourceUpdatedAt": "2026-09-04",
        "verifiedAt": "2026-10-01T09:30:00+08:00",
        "gear": [
            {
                "category": "mouse",
                "name": "VAXEE NP-01S V3",
                "image": "assets/equipment/gear-5c63ddd48fc0.png"
            },
            {
                "category": "keyboard",
                "name": "Cherry Xtrfy K5 Pro TMR",
                "image": "assets/equipment/gear-f856e201e663.png"
            },
            {
                "category": "display",
                "name": "AOC Q25G4S",
                "image": "assets/equipment/gear-1e4824c881b0.png"
            },
            {
                "category": "headphones",
                "name": "SONY INZONE E9",
                "image": "assets/equipment/gear-3f09422a0b07.png"
            },
            {
                "category": "headphones",
                "name": "HyperX Cloud Earbuds",
                "image": "assets/equipment/gear-758927b78179.png"
            }
        ]
    },
    {
        "id": "teja",
        "name": "Teja",
        "team": "Lumen Foxes",
        "portrait": "assets/equipment/portrait-b8ec44801e47.png",
        "sourceUrl": "https://players.kavrion.example/teja",
        "sourceUpdatedAt": "2026-09-04",
        "verifiedAt": "2026-10-01T09:30:00+08:00",
        "gear": [
            {
                "category": "mouse",
                "name": "Logitech G Pro X Superlight 2",
                "image": "assets/equipment/gear-97dcc160750c.png"
            },
            {
                "category": "keyboard",
                "name": "IQUNIX EV63",
                "image": "assets/equipment/gear-f8c50207ce13.png"
            },
            {
                "category": "display",
                "name": "ZOWIE XL2566X+",
                "image": "assets/equipment/gear-1c069da72f31.png"
            },
            {
                "category": "headphones",
                "name": "HyperX Cloud III",
                "image": "assets/equipment/gear-b9e30f9ba317.png"
            }
        ]
    },
    {
        "id": "maroel",
        "name": "Maroel",
        "team": "Tidebreak Lancers",
        "portrait": "assets/equipment/portrait-cac56f694d7e.png",
        "sourceUrl": "https://players.kavrion.example/maroel",
        "sourceUpdatedAt": "2026-09-17",
        "verifiedAt": "2026-10-01T09:30:00+08:00",
        "gear": [
            {
                "category": "mouse",
                "name": "Pulsar X2 Mini Orvel Edition",
                "image": "assets/equipment/gear-1f7c21115f2c.png"
            },
            {
                "category": "keyboard",
                "name": "IQUNIX EZ63 HE",
                "image": "assets/equipment/gear-3b4f7f8821d9.png"
            },
            {
                "category": "display",
                "name": "ZOWIE XL2566X+",
                "image": "assets/equipment/gear-1c069da72f31.png"
            },
            {
                "category": "headphones",
                "name": "HyperX Cloud III Wireless",
                "image": "assets/equipment/gear-286454495d75.png"
            }
        ]
    },
    {
        "id": "shiquaark",
        "name": "Shiquaark",
        "team": "Emberline Wardens",
        "portrait": "assets/equipment/portrait-be15f12b499b.png",
        "sourceUrl": "https://players.kavrion.example/shiquaark",
        "sourceUpdatedAt": "2026-06-24",
        "verifiedAt": "2026-10-01T09:30:00+08:00",
        "gear": [
            {
                "category": "mouse",
                "name": "ASUS ROG Harpe Ace 2",
                "image": "assets/equipment/gear-7e39e658aa7f.png"
            },
            {
                "category": "keyboard",
                "name": "ASUS ROG Falchion Ace 75 HE",
                "image": "assets/equipment/gear-126c03aaafec.png"
            },
            {
                "category": "display",
                "name": "Philips Evnia 25M2N3200W/00",
                "image": "assets/equipment/gear-5569709b8a9a.png"
            },
            {
                "category": "headphones",
                "name": "HyperX Cloud II",
                "image": "assets/equipment/gear-e23b219db5a2.png"
            }
        ]
    },
    {
        "id": "rinox",
        "name": "Rinox",
        "team": "Crescent Lancers",
        "portrait": "assets/equipment/portrait-6a8fa82f1a19.png",
        "sourceUrl": "https://players.kavrion.example/rinox",
        "sourceUpdatedAt": "2026-06-16",
        "verifiedAt": "2026-10-01T09:30:00+08:00",
        "gear": [
            {
                "category": "mouse",
                "name": "Razer Viper Mini Signature Edition",
                "image": "assets/equipment/gear-7d3c0c363373.png"
            },
            {
                "category": "keyboard",
                "name": "Pulsar PCMK 3",
                "image": "assets/equipment/gear-07ac3d1f25b1.png"
            },
            {
                "category": "display",
                "name": "ZOWIE XL2586X",
                "image": "assets/equipment/gear-e7375a1a6bb7.png"
            },
            {
                "category": "headphones",
                "name": "ASUS ROG Delta II",
                "image": "assets/equipment/gear-20f585c2ab20.png"
            }
        ]
    },
    {
        "id": "elzenja",
        "name": "Elzenja",
        "team": "Frostgate Sparrows",
        "portrait": "assets/equipment/portrait-71a32cf79f00.png",
        "sourceUrl": "https://players.kavrion.example/elzenja",
        "sourceUpdatedAt": "2026-07-03",
        "verifiedAt": "2026-10-01T09:30:00+08:00",
        "gear": [
            {
                "category": "mouse",
                "name": "VAXEE NP-01 Ergo Black (Unreleased)",
                "image": "assets/equipment/gear-9525c61ac669.png"
            },
            {
                "category": "keyboard",
                "name": "Wooting 80HE Frost",
                "image": "assets/equipment/gear-8c679ec6c10a.png"
            },
            {
                "category": "display",
                "name": "Alienware AW2523HF",
                "image": "assets/equipment/gear-fe848e58b513.png"
            },
            {
                "category": "headphones",
                "name": "HyperX Cloud III",
                "image": "assets/equipment/gear-b9e30f9ba317.png"
            }
        ]
    },
    {
        "id": "lunvi",
        "name": "Lunvi",
        "team": "Crescent Foxes",
        "portrait": "assets/equipment/portrait-d1b295835b8f.png",
        "sourceUrl": "https://players.kavrion.example/lunvi",
        "sourceUpdatedAt": "2026-09-21",
        "verifiedAt": "2026-10-01T09:30:00+08:00",
        "gear": [
            {
                "category": "mouse",
                "name": "ASUS ROG Harpe Ace 2",
                "image": "assets/equipment/gear-7e39e658aa7f.png"
            },
            {
                "category": "keyboard",
                "name": "VGN Flash 75HE",
                "image": "assets/equipment/gear-5e791ba1017a.png"
            },
            {
                "category": "headphones",
                "name": "ASUS ROG Delta II",
                "image": "assets/equipment/gear-20f585c2ab20.png"
            },
            {
                "category": "headphones",
                "name": "Razer BlackShark V2 HyperSpeed",
                "image": "assets/equipment/gear-47ceb7114995.png"
            }
        ]
    },
    {
        "id": "noxshi",
        "name": "Noxshi",
        "team": "Tidebreak Vipers",
        "portrait": "assets/equipment/portrait-726f586380a6.png",
        "sourceUrl": "https://players.kavrion.example/noxshi",
        "sourceUpdatedAt": "2026-08-15",
        "verifiedAt": "2026-10-01T09:30:00+08:00",
        "gear": [
            {
                "category": "mouse",
                "name": "Logitech G Pro X Superlight 2 Magenta",
                "image": "assets/equipment/gear-e056eedfb254.png"
            },
            {
                "category": "keyboard",
                "name": "Cherry Xtrfy K5 Pro TMR",
                "image": "assets/equipment/gear-f856e201e663.png"
            },
            {
                "category": "display",
                "name": "AOC Q25G4S",
                "image": "assets/equipment/gear-1e4824c881b0.png"
            },
            {
                "category": "headphones",
                "name": "HyperX Cloud II",
                "image": "assets/equipment/gear-e23b219db5a2.png"
            }
        ]
    },
    {
        "id": "rimiark",
        "name": "Rimiark",
        "team": "Emberline Foxes",
        "portrait": "assets/equipment/portrait-e35da4374340.png",
        "sourceUrl": "https://players.kavrion.example/rimiark",
        "sourceUpdatedAt": "2026-07-28",
        "verifiedAt": "2026-10-01T09:30:00+08:00",
        "gear": [
            {
                "category": "mouse",
                "name": "Logitech G Pro X Superlight 2 Cyan",
                "image": "assets/equipment/gear-737273df1c33.png"
            },
            {
                "category": "keyboard",
                "name": "ASUS ROG Falcata",
                "image": "assets/equipment/gear-1a9210811015.png"
            },
            {
                "category": "display",
                "name": "SONY INZONE M10S",
                "image": "assets/equipment/gear-58de860c1ca2.png"
            },
            {
                "category": "headphones",
                "name": "ASUS ROG Delta II",
                "image": "assets/equipment/gear-20f585c2ab20.png"
            }
        ]
    },
    {
        "id": "noxro",
        "name": "Noxro",
        "team": "Crescent Foxes",
        "portrait": "assets/equipment/portrait-4964a5f17e0b.png",
        "sourceUrl": "https://players.kavrion.example/noxro",
        "sourceUpdatedAt": "2026-08-04",
        "verifiedAt": "2026-10-01T09:30:00+08:00",
        "gear": [
            {
                "category": "mouse",
                "name": "ATK Dragonfly A9 Air",
                "image": "assets/equipment/gear-bd2bf63bdec3.png"
            },
            {
                "category": "keyboard",
                "name": "Logitech G Pro X TKL RAPID",
                "image": "assets/equipment/gear-06cb60aa9250.png"
            },
            {
                "category": "display",
                "name": "ZOWIE XL2546K",
                "image": "assets/equipment/gear-9cdd003cde0b.png"
            },
            {
                "category": "headphones",
                "name": "ASUS ROG Delta II",
                "image": "assets/equipment/gear-20f585c2ab20.png"
            }
        ]
    },
    {
        "id": "lunjavi",
        "name": "Lunjavi",
        "team": "Lumen Sparrows",
        "portrait": "assets/equipment/portrait-5400089d1fe0.png",
        "sourceUrl": "https://players.kavrion.example/lunjavi",
        "sourceUpdatedAt": "2026-07-26",
        "verifiedAt": "2026-10-01T09:30:00+08:00",
        "gear": [
            {
                "category": "mouse",
                "name": "Fnatic x Lamzu Thorn",
                "image": "assets/equipment/gear-9b7646f679ae.png"
            },
            {
                "category": "keyboard",
                "name": "ASUS ROG Falcata",
                "image": "assets/equipment/gear-1a9210811015.png"
            },
            {
                "category": "display",
                "name": "SONY INZONE M10S",
                "image": "assets/equipment/gear-58de860c1ca2.png"
            },
            {
                "category": "headphones",
                "name": "ASUS ROG Delta II",
                "image": "assets/equipment/gear-20f585c2ab20.png"
            }
        ]
    },
    {
        "id": "fimiyu",
        "name": "Fimiyu",
        "team": "Tidebreak Sparrows",
        "portrait": "assets/equipment/portrait-c8d2f75e94dd.png",
        "sourceUrl": "https://players.kavrion.example/fimiyu",
        "sourceUpdatedAt": "2026-09-15",
        "verifiedAt": "2026-10-01T09:30:00+08:00",
        "gear": [
            {
                "category": "mouse",
                "name": "ASUS ROG Harpe Ace 2",
                "image": "assets/equipment/gear-7e39e658aa7f.png"
            },
            {
                "category": "keyboard",
                "name": "VGN Flash 75HE",
                "image": "assets/equipment/gear-5e791ba1017a.png"
            },
            {
                "category": "display",
                "name": "ASUS TUF VG279QM",
                "image": "assets/equipment/gear-75b351f9c678.png"
            },
            {
                "category": "headphones",
                "name": "SONY INZONE E9",
                "image": "assets/equipment/gear-3f09422a0b07.png"
            }
        ]
    },
    {
        "id": "dexlun",
        "name": "Dexlun",
        "team": "Northwind Vipers",
        "portrait": "assets/equipment/portrait-2204109f33f6.png",
        "sourceUrl": "https://players.kavrion.example/dexlun",
        "sourceUpdatedAt": "2026-07-07",
        "verifiedAt": "2026-10-01T09:30:00+08:00",
        "gear": [
            {
                "category": "mouse",
                "name": "Pulsar X2 Mini Orvel Edition",
                "image": "assets/equipment/gear-1f7c21115f2c.png"
            },
            {
                "category": "keyboard",
                "name": "ASUS ROG Falcata",
                "image": "assets/equipment/gear-1a9210811015.png"
            },
            {
                "category": "display",
                "name": "AOC Q25G4S",
                "image": "assets/equipment/gear-1e4824c881b0.png"
            },
            {
                "category": "headphones",
                "name": "ASUS ROG Delta II",
                "image": "assets/equipment/gear-20f585c2ab20.png"
            },
            {
                "category": "headphones",
                "name": "ASUS ROG Pelta",
                "image": "assets/equipment/gear-6270de675c0a.png"
            }
        ]
    },
    {
        "id": "renyu",
        "name": "Renyu",
        "team": "Frostgate Foxes",
        "portrait": "assets/equipment/portrait-b25c75c31765.png",
        "sourceUrl": "https://players.kavrion.example/renyu",
        "sourceUpdatedAt": "2026-07-01",
        "verifiedAt": "2026-10-01T09:30:00+08:00",
        "gear": [
            {
                "category": "mouse",
                "name": "ASUS ROG Harpe Ace 2",
                "image": "assets/equipment/gear-7e39e658aa7f.png"
            },
            {
                "category": "keyboard",
                "name": "Wooting 80HE Sabel Edition",
                "image": "assets/equipment/gear-ea799b6fa4b3.png"
            },
            {
                "category": "display",
                "name": "ZOWIE XL2540K",
                "image": "assets/equipment/gear-b63321c4c4b6.png"
            },
            {
                "category": "headphones",
                "name": "ASUS ROG Pelta",
                "image": "assets/equipment/gear-6270de675c0a.png"
            }
        ]
    },
    {
        "id": "viro",
        "name": "Viro",
        "team": "Ashfall Vipers",
        "portrait": "assets/equipment/portrait-cf406ca2c390.png",
        "sourceUrl": "https://players.kavrion.example/viro",
        "sourceUpdatedAt": "2026-06-23",
        "verifiedAt": "2026-10-01T09:30:00+08:00",
        "gear": [
            {
                "category": "mouse",
                "name": "Fnatic x Lamzu Thorn",
                "image": "assets/equipment/gear-9b7646f679ae.png"
            },
            {
                "category": "keyboard",
                "name": "Razer Huntsman V3 Pro TKL 8KHz",
                "image": "assets/equipment/gear-2f4f4a0ac335.png"
            },
            {
                "category": "headphones",
                "name": "HyperX Cloud II",
                "image": "assets/equipment/gear-e23b219db5a2.png"
            }
        ]
    },
    {
        "id": "shite",
        "name": "Shite",
        "team": "Crescent Comets",
        "portrait": "assets/equipment/portrait-247894d24f2e.png",
        "sourceUrl": "https://players.kavrion.example/shite",
        "sourceUpdatedAt": "2026-08-25",
        "verifiedAt": "2026-10-01T09:30:00+08:00",
        "gear": [
            {
                "category": "mouse",
                "name": "G-Wolves Hati S+ 4K",
                "image": "assets/equipment/gear-7c1795256c29.png"
            },
            {
                "category": "keyboard",
                "name": "ASUS ROG Falcata",
                "image": "assets/equipment/gear-1a9210811015.png"
            },
            {
                "category": "display",
                "name": "AOC Q25G4S",
                "image": "assets/equipment/gear-1e4824c881b0.png"
            },
            {
                "category": "headphones",
                "name": "ASUS ROG Delta II",
                "image": "assets/equipment/gear-20f585c2ab20.png"
            }
        ]
    },
    {
        "id": "maark",
        "name": "Maark",
        "team": "Emberline Wardens",
        "portrait": "assets/equipment/portrait-faaf7c9cddb7.png",
        "sourceUrl": "https://players.kavrion.example/maark",
        "sourceUpdatedAt": "2026-06-08",
        "verifiedAt": "2026-10-01T09:30:00+08:00",
        "gear": [
            {
                "category": "mouse",
                "name": "Razer Viper V3 Pro",
                "image": "assets/equipment/gear-c7364dd3d775.png"
            },
            {
                "category": "keyboard",
                "name": "ASUS ROG Falchion Ace 75 HE",
                "image": "assets/equipment/gear-126c03aaafec.png"
            },
            {
                "category": "display",
                "name": "AOC Q25G4S",
                "image": "assets/equipment/gear-1e4824c881b0.png"
            },
            {
                "category": "headphones",
                "name": "HyperX Cloud Earbuds",
                "image": "assets/equipment/gear-758927b78179.png"
            }
        ]
    },
    {
        "id": "quaark",
        "name": "Quaark",
        "team": "Ironleaf Owls",
        "portrait": "assets/equipment/portrait-51fc77997b4d.png",
        "sourceUrl": "https://players.kavrion.example/quaark",
        "sourceUpdatedAt": "2026-09-03",
        "verifiedAt": "2026-10-01T09:30:00+08:00",
        "gear": [
            {
                "category": "mouse",
                "name": "Razer Viper V4 Pro",
                "image": "assets/equipment/gear-93ef50f3c63e.png"
            },
            {
                "category": "keyboard",
                "name": "Razer Huntsman V3 Pro Mini",
                "image": "assets/equipment/gear-4bba1cd35b7c.png"
            },
            {
                "category": "display",
                "name": "ZOWIE XL2540K",
                "image": "assets/equipment/gear-b63321c4c4b6.png"
            },
            {
                "category": "headphones",
                "name": "SONY INZONE E9",
                "image": "assets/equipment/gear-3f09422a0b07.png"
            }
        ]
    },
    {
        "id": "miqua",
        "name": "Miqua",
        "team": "Frostgate Owls",
        "portrait": "assets/equipment/portrait-b4b40d69c49e.png",
        "sourceUrl": "https://players.kavrion.example/miqua",
        "sourceUpdatedAt": "2026-08-24",
        "verifiedAt": "2026-10-01T09:30:00+08:00",
        "gear": [
            {
                "category": "mouse",
                "name": "VAXEE NP-01S V3",
                "image": "assets/equipment/gear-5c63ddd48fc0.png"
            },
            {
                "category": "keyboard",
                "name": "ASUS ROG Falcata",
                "image": "assets/equipment/gear-1a9210811015.png"
            },
            {
                "category": "display",
                "name": "ZOWIE XL2586X+",
                "image": "assets/equipment/gear-90d8a100659e.png"
            },
            {
                "category": "headphones",
                "name": "ASUS ROG Delta II",
                "image": "assets/equipment/gear-20f585c2ab20.png"
            },
            {
                "category": "headphones",
                "name": "Logitech G PRO X 2 Headset",
                "image": "assets/equipment/gear-cff1a81f36b0.png"
            }
        ]
    },
    {
        "id": "fiqua",
        "name": "Fiqua",
        "team": "Ashfall Foxes",
        "portrait": "assets/equipment/portrait-077a6c2d72d6.png",
        "sourceUrl": "https://players.kavrion.example/fiqua",
        "sourceUpdatedAt": "2026-06-11",
        "verifiedAt": "2026-10-01T09:30:00+08:00",
        "gear": [
            {
                "category": "mouse",
                "name": "Pulsar Xlite V4 Kestra Edition",
                "image": "assets/equipment/gear-9fea77cc4002.png"
            },
            {
                "category": "keyboard",
                "name": "Razer Huntsman V3 Pro Mini",
                "image": "assets/equipment/gear-4bba1cd35b7c.png"
            },
            {
                "category": "display",
                "name": "Philips Evnia 25M2N3200W/00",
                "image": "assets/equipment/gear-5569709b8a9a.png"
            },
            {
                "category": "headphones",
                "name": "Razer BlackShark V3 Pro Green",
                "image": "assets/equipment/gear-459c926ed000.png"
            }
        ]
    },
    {
        "id": "rivo",
        "name": "Rivo",
        "team": "Frostgate Wardens",
        "portrait": "assets/equipment/portrait-bcca3ea0df2d.png",
        "sourceUrl": "https://players.kavrion.example/rivo",
        "sourceUpdatedAt": "2026-07-04",
        "verifiedAt": "2026-10-01T09:30:00+08:00",
        "gear": [
            {
                "category": "mouse",
                "name": "ZOWIE U2-DW",
                "image": "assets/equipment/gear-622ae0542e6c.png"
            },
            {
                "category": "keyboard",
                "name": "ASUS ROG Falchion Ace HFX",
                "image": "assets/equipment/gear-3ac612936b0f.png"
            },
            {
                "category": "display",
                "name": "Philips Evnia 25M2N3200W/00",
                "image": "assets/equipment/gear-5569709b8a9a.png"
            },
            {
                "category": "headphones",
                "name": "Razer BlackShark V2 HyperSpeed",
                "image": "assets/equipment/gear-47ceb7114995.png"
            }
        ]
    },
    {
        "id": "midex",
        "name": "Midex",
        "team": "Ironleaf Owls",
        "portrait": "assets/equipment/portrait-094a1f0c803e.png",
        "sourceUrl": "https://players.kavrion.example/midex",
        "sourceUpdatedAt": "2026-09-11",
        "verifiedAt": "2026-10-01T09:30:00+08:00",
        "gear": [
            {
                "category": "mouse",
                "name": "Logitech G Pro X Superlight 2 Magenta",
                "image": "assets/equipment/gear-e056eedfb254.png"
            },
            {
                "category": "keyboard",
                "name": "MelGeek MADE68 Ultra V2",
                "image": "assets/equipment/gear-146c2148b620.png"
            },
            {
                "category": "display",
                "name": "ASUS TUF VG279QM",
                "image": "assets/equipment/gear-75b351f9c678.png"
            },
            {
                "category": "headphones",
                "name": "HyperX Cloud III Wireless",
                "image": "assets/equipment/gear-286454495d75.png"
            }
        ]
    },
    {
        "id": "vojafi",
        "name": "Vojafi",
        "team": "Tidebreak Owls",
        "portrait": "assets/equipment/portrait-d42d88fdef7e.png",
        "sourceUrl": "https://players.kavrion.example/vojafi",
        "sourceUpdatedAt": "2026-08-16",
        "verifiedAt": "2026-10-01T09:30:00+08:00",
        "gear": [
            {
                "category": "mouse",
                "name": "Razer Viper Mini Signature Edition",
                "image": "assets/equipment/gear-7d3c0c363373.png"
            },
            {
                "category": "keyboard",
                "name": "Razer Huntsman V3 Pro Mini",
                "image": "assets/equipment/gear-4bba1cd35b7c.png"
            },
            {
                "category": "headphones",
                "name": "Logitech G PRO X 2 Headset",
                "image": "assets/equipment/gear-cff1a81f36b0.png"
            }
        ]
    },
    {
        "id": "arkzen",
        "name": "Arkzen",
        "team": "Lumen Vipers",
        "portrait": "assets/equipment/portrait-aec48f9979df.png",
        "sourceUrl": "https://players.kavrion.example/arkzen",
        "sourceUpdatedAt": "2026-06-26",
        "verifiedAt": "2026-10-01T09:30:00+08:00",
        "gear": [
            {
                "category": "mouse",
                "name": "G-Wolves Hati S+ 4K",
                "image": "assets/equipment/gear-7c1795256c29.png"
            },
            {
                "category": "keyboard",
                "name": "IQUNIX EV63",
                "image": "assets/equipment/gear-f8c50207ce13.png"
            },
            {
                "category": "display",
                "name": "AOC Q25G4S",
                "image": "assets/equipment/gear-1e4824c881b0.png"
            },
            {
                "category": "headphones",
                "name": "HyperX Cloud III",
                "image": "assets/equipment/gear-b9e30f9ba317.png"
            }
        ]
    },
    {
        "id": "yuarkvi",
        "name": "Yuarkvi",
        "team": "Frostgate Vipers",
        "portrait": "assets/equipment/portrait-3fcea666b658.png",
        "sourceUrl": "https://players.kavrion.example/yuarkvi",
        "sourceUpdatedAt": "2026-08-13",
        "verifiedAt": "2026-10-01T09:30:00+08:00",
        "gear": [
            {
                "category": "mouse",
                "name": "ASUS ROG Harpe Ace 2",
                "image": "assets/equipment/gear-7e39e658aa7f.png"
            },
            {
                "category": "keyboard",
                "name": "IQUNIX EV63",
                "image": "assets/equipment/gear-f8c50207ce13.png"
            },
            {
                "category": "display",
                "name": "AOC Q25G4S",
                "image": "assets/equipment/gear-1e4824c881b0.png"
            },
            {
                "category": "headphones",
                "name": "SONY INZONE E9",
                "image": "assets/equipment/gear-3f09422a0b07.png"
            },
            {
                "category": "headphones",
                "name": "Shure SE215 Clear",
                "image": "assets/equipment/gear-88672e87f0c2.png"
            }
        ]
    },
    {
        "id": "quate",
        "name": "Quate",
        "team": "Northwind Sparrows",
        "portrait": "assets/equipment/portrait-a719e0f00036.png",
        "sourceUrl": "https://players.kavrion.example/quate",
        "sourceUpdatedAt": "2026-09-19",
        "verifiedAt": "2026-10-01T09:30:00+08:00",
        "gear": [
            {
                "category": "mouse",
                "name": "ASUS ROG Harpe Ace 2",
                "image": "assets/equipment/gear-7e39e658aa7f.png"
            },
            {
                "category": "keyboard",
                "name": "Wooting 80HE Ghost",
                "image": "assets/equipment/gear-dc4313a79ee2.png"
            },
            {
                "category": "display",
                "name": "AOC Q25G4S",
                "image": "assets/equipment/gear-1e4824c881b0.png"
            },
            {
                "category": "headphones",
                "name": "ASUS ROG Delta II",
                "image": "assets/equipment/gear-20f585c2ab20.png"
            }
        ]
    },
    {
        "id": "teka",
        "name": "Teka",
        "team": "Ironleaf Vipers",
        "portrait": "assets/equipment/portrait-bc3d849d9963.png",
        "sourceUrl": "https://players.kavrion.example/teka",
        "sourceUpdatedAt": "2026-09-17",
        "verifiedAt": "2026-10-01T09:30:00+08:00",
        "gear": [
            {
                "category": "mouse",
                "name": "VAXEE NP-01 Ergo Gray (Unreleased)",
                "image": "assets/equipment/gear-93ea487999cb.png"
            },
            {
                "category": "keyboard",
                "name": "ASUS ROG Falchion Ace HFX",
                "image": "assets/equipment/gear-3ac612936b0f.png"
            },
            {
                "category": "display",
                "name": "Philips Evnia 25M2N3200W/00",
                "image": "assets/equipment/gear-5569709b8a9a.png"
            },
            {
                "category": "headphones",
                "name": "ASUS ROG Delta II",
                "image": "assets/equipment/gear-20f585c2ab20.png"
            }
        ]
    },
    {
        "id": "nanox",
        "name": "Nanox",
        "team": "Frostgate Foxes",
        "portrait": "assets/equipment/portrait-3192f6fcaeec.png",
        "sourceUrl": "https://players.kavrion.example/nanox",
        "sourceUpdatedAt": "2026-06-05",
        "verifiedAt": "2026-10-01T09:30:00+08:00",
        "gear": [
            {
                "category": "mouse",
                "name": "Logitech G Pro X Superlight 2",
                "image": "assets/equipment/gear-97dcc160750c.png"
            },
            {
                "category": "keyboard",
                "name": "ASUS ROG Falchion Ace 75 HE",
                "image": "assets/equipment/gear-126c03aaafec.png"
            },
            {
                "category": "display",
                "name": "SONY INZONE M10S",
                "image": "assets/equipment/gear-58de860c1ca2.png"
            },
            {
                "category": "headphones",
                "name": "ASUS ROG Delta II",
                "image": "assets/equipment/gear-20f585c2ab20.png"
            }
        ]
    },
    {
        "id": "renarklun",
        "name": "Renarklun",
        "team": "Northwind Lancers",
        "portrait": "assets/equipment/portrait-614d135ac0bf.png",
        "sourceUrl": "https://players.kavrion.example/renarklun",
        "sourceUpdatedAt": "2026-08-05",
        "verifiedAt": "2026-10-01T09:30:00+08:00",
        "gear": [
            {
                "category": "mouse",
                "name": "G-Wolves Hati S+ 4K",
                "image": "assets/equipment/gear-7c1795256c29.png"
            },
            {
                "category": "keyboard",
                "name": "ASUS ROG Falchion Ace HFX",
                "image": "assets/equipment/gear-3ac612936b0f.png"
            },
            {
                "category": "display",
                "name": "AOC Q25G4S",
                "image": "assets/equipment/gear-1e4824c881b0.png"
            },
            {
                "category": "headphones",
                "name": "ASUS ROG Delta II",
                "image": "assets/equipment/gear-20f585c2ab20.png"
            }
        ]
    },
    {
        "id": "rifi",
        "name": "Rifi",
        "team": "Ironleaf Rangers",
        "portrait": "assets/equipment/portrait-5d79c3ea81e7.png",
        "sourceUrl": "https://players.kavrion.example/rifi",
        "sourceUpdatedAt": "2026-07-16",
        "verifiedAt": "2026-10-01T09:30:00+08:00",
        "gear": [
            {
                "category": "mouse",
                "name": "Pulsar Xlite V4 Kestra Edition",
                "image": "assets/equipment/gear-9fea77cc4002.png"
            },
            {
                "category": "keyboard",
                "name": "ASUS ROG Falchion Ace HFX",
                "image": "assets/equipment/gear-3ac612936b0f.png"
            },
            {
                "category": "display",
                "name": "AOC Q25G4S",
                "image": "assets/equipment/gear-1e4824c881b0.png"
            },
            {
                "category": "headphones",
                "name": "ASUS ROG Delta II",
                "image": "assets/equipment/gear-20f585c2ab20.png"
            }
        ]
    },
    {
        "id": "solbex",
        "name": "Solbex",
        "team": "Ironleaf Foxes",
        "portrait": "assets/equipment/portrait-312c1aaa56cc.png",
        "sourceUrl": "https://players.kavrion.example/solbex",
        "sourceUpdatedAt": "2026-07-20",
        "verifiedAt": "2026-10-01T09:30:00+08:00",
        "gear": [
            {
                "category": "mouse",
                "name": "ATK Dragonfly A9 Air",
                "image": "assets/equipment/gear-bd2bf63bdec3.png"
            },
            {
                "category": "keyboard",
                "name": "ASUS ROG Falcata",
                "image": "assets/equipment/gear-1a9210811015.png"
            },
            {
                "category": "headphones",
                "name": "ASUS ROG Delta II",
                "image": "assets/equipment/gear-20f585c2ab20.png"
            },
            {
                "category": "headphones",
                "name": "Moondrop Blessing 3",
                "image": "assets/equipment/gear-fe0097793978.png"
            }
        ]
    },
    {
        "id": "kashi",
        "name": "Kashi",
        "team": "Crescent Foxes",
        "portrait": "assets/equipment/portrait-b7f263f52701.png",
        "sourceUrl": "https://players.kavrion.example/kashi",
        "sourceUpdatedAt": "2026-07-24",
        "verifiedAt": "2026-10-01T09:30:00+08:00",
        "gear": [
            {
                "category": "mouse",
                "name": "ASUS ROG Harpe Ace 2",
                "image": "assets/equipment/gear-7e39e658aa7f.png"
            },
            {
                "category": "keyboard",
                "name": "ASUS ROG Falcata",
                "image": "assets/equipment/gear-1a9210811015.png"
            },
            {
                "category": "display",
                "name": "Philips Evnia 25M2N3200W/00",
                "image": "assets/equipment/gear-5569709b8a9a.png"
            },
            {
                "category": "headphones",
                "name": "HyperX Cloud Earbuds",
                "image": "assets/equipment/gear-758927b78179.png"
            }
        ]
    },
    {
        "id": "dexna",
        "name": "Dexna",
        "team": "Crescent Sparrows",
        "portrait": "assets/equipment/portrait-52b47b88f7f0.png",
        "sourceUrl": "https://players.kavrion.example/dexna",
        "sourceUpdatedAt": "2026-08-13",
        "verifiedAt": "2026-10-01T09:30:00+08:00",
        "gear": [
            {
                "category": "mouse",
                "name": "ASUS ROG Harpe Ace 2",
                "image": "assets/equipment/gear-7e39e658aa7f.png"
            },
            {
                "category": "keyboard",
                "name": "ASUS ROG Falcata",
                "image": "assets/equipment/gear-1a9210811015.png"
            },
            {
                "category": "display",
                "name": "AOC Q25G4S",
                "image": "assets/equipment/gear-1e4824c881b0.png"
            },
            {
                "category": "headphones",
                "name": "HyperX Cloud II",
                "image": "assets/equipment/gear-e23b219db5a2.png"
            }
        ]
    },
    {
        "id": "nator",
        "name": "Nator",
        "team": "Emberline Sparrows",
        "portrait": "assets/equipment/portrait-9f33cb80c6a5.png",
        "sourceUrl": "https://players.kavrion.example/nator",
        "sourceUpdatedAt": "2026-07-18",
        "verifiedAt": "2026-10-01T09:30:00+08:00",
        "gear": [
            {
                "category": "mouse",
                "name": "VAXEE NP-01 Ergo Black (Unreleased)",
                "image": "assets/equipment/gear-9525c61ac669.png"
            },
            {
                "category": "keyboard",
                "name": "Wooting 80HE Sabel Edition",
                "image": "assets/equipment/gear-ea799b6fa4b3.png"
            },
            {
                "category": "display",
                "name": "ZOWIE XL2566K",
                "image": "assets/equipment/gear-5e7178776478.png"
            },
            {
                "category": "headphones",
                "name": "SONY INZONE E9",
                "image": "assets/equipment/gear-3f09422a0b07.png"
            }
        ]
    },
    {
        "id": "lunjabex",
        "name": "Lunjabex",
        "team": "Ironleaf Lancers",
        "portrait": "assets/equipment/portrait-86489562833c.png",
        "sourceUrl": "https://players.kavrion.example/lunjabex",
        "sourceUpdatedAt": "2026-09-04",
        "verifiedAt": "2026-10-01T09:30:00+08:00",
        "gear": [
            {
                "category": "mouse",
                "name": "Razer DeathAdder V4 Pro",
                "image": "assets/equipment/gear-8b04865628e3.png"
            },
            {
                "category": "keyboard",
                "name": "Logitech G Pro X TKL RAPID",
                "image": "assets/equipment/gear-06cb60aa9250.png"
            },
            {
                "category": "display",
                "name": "ZOWIE XL2566K",
                "image": "assets/equipment/gear-5e7178776478.png"
            },
            {
                "category": "headphones",
                "name": "ASUS ROG Delta II",
                "image": "assets/equipment/gear-20f585c2ab20.png"
            }
        ]
    },
    {
        "id": "bexmite",
        "name": "Bexmite",
        "team": "Emberline Comets",
        "portrait": "assets/equipment/portrait-3eea8e02b016.png",
        "sourceUrl": "https://players.kavrion.example/bexmite",
        "sourceUpdatedAt": "2026-07-27",
        "verifiedAt": "2026-10-01T09:30:00+08:00",
        "gear": [
            {
                "category": "mouse",
                "name": "Razer DeathAdder V4 Pro Halvard Edition",
                "image": "assets/equipment/gear-ad3a31dce449.png"
            },
            {
                "category": "keyboard",
                "name": "ASUS ROG Falchion Ace HFX",
                "image": "assets/equipment/gear-3ac612936b0f.png"
            },
            {
                "category": "display",
                "name": "AOC Q25G4S",
                "image": "assets/equipment/gear-1e4824c881b0.png"
            },
            {
                "category": "headphones",
                "name": "ASUS ROG Delta II",
                "image": "assets/equipment/gear-20f585c2ab20.png"
            }
        ]
    },
    {
        "id": "dexquana",
        "name": "Dexquana",
        "team": "Emberline Sparrows",
        "portrait": "assets/equipment/portrait-9e7147b9575a.png",
        "sourceUrl": "https://players.kavrion.example/dexquana",
        "sourceUpdatedAt": "2026-08-17",
        "verifiedAt": "2026-10-01T09:30:00+08:00",
        "gear": [
            {
                "category": "mouse",
                "name": "VAXEE NP-01S V3",
                "image": "assets/equipment/gear-5c63ddd48fc0.png"
            },
            {
                "category": "keyboard",
                "name": "Cherry Xtrfy K5 Pro TMR",
                "image": "assets/equipment/gear-f856e201e663.png"
            },
            {
                "category": "display",
                "name": "ZOWIE XL2540K",
                "image": "assets/equipment/gear-b63321c4c4b6.png"
            },
            {
                "category": "headphones",
                "name": "ASUS ROG Delta II",
                "image": "assets/equipment/gear-20f585c2ab20.png"
            }
        ]
    }
];
